// A Save into a running game keeps what the game wrote meanwhile into a field
// the user left alone, even where the window shows that field clamped: the
// gold of the samples' pattern (13946310) is shown as 9999999, and that clamp
// is no edit. Through the real window, over RetroArch's port and over a
// usb2snes bridge alike.

#include "tests/support/party_support.h"

#include "common/live/retroarch_link.h"
#include "common/live/usb2snes_link.h"
#include "common/test_support/fake_bridge.h"
#include "common/test_support/fake_retroarch.h"
#include "common/test_support/game_fields.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/game_dialog.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace TestSupport;
using namespace TestSupport::GameFields;
namespace MessageBox = Common::MessageBox;

namespace {

constexpr qsizetype kGoldInRam = PartyProgram::kGoldOffset - kRamAt;

// One of the two ways to reach a running game, as the test drives it.
class Game {
public:
    explicit Game(bool bridge)
    {
        if (bridge)
            m_bridge = std::make_unique<FakeBridge>();
        else
            m_retroArch = std::make_unique<FakeRetroArch>();
    }
    QString address() const { return m_bridge ? m_bridge->address() : m_retroArch->address(); }
    QByteArray workRam() const { return m_bridge ? m_bridge->workRam() : m_retroArch->workRam(); }
    void poke(qsizetype at, const QByteArray &bytes)
    {
        if (m_bridge)
            m_bridge->poke(at, bytes);
        else
            m_retroArch->poke(at, bytes);
    }

private:
    std::unique_ptr<FakeRetroArch> m_retroArch;
    std::unique_ptr<FakeBridge> m_bridge;
};

QByteArray gold(quint32 value)
{
    return QByteArray(1, char(value & 0xff))
        .append(char((value >> 8) & 0xff))
        .append(char(value >> 16));
}

} // namespace

class TestGameLeftAlone : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aFieldLeftAloneKeepsTheGamesBytes_data();
    void aFieldLeftAloneKeepsTheGamesBytes();

private:
    WindowFixture<Vessivar::PartyWindow> m_fixture;
};

void TestGameLeftAlone::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    WindowFixture<Vessivar::PartyWindow>::setUpTestCase();
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
    Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
}

void TestGameLeftAlone::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestGameLeftAlone::cleanup()
{
    m_fixture.tearDown();
}

void TestGameLeftAlone::aFieldLeftAloneKeepsTheGamesBytes_data()
{
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<QString>("typedGold"); // empty: the user leaves the gold alone
    QTest::addColumn<bool>("gameSpends");   // the game sets its gold to 1234 meanwhile
    QTest::addColumn<quint32>("goldAfter");
    for (const bool bridge : {false, true}) {
        const char *kind = bridge ? "bridge" : "RetroArch";
        // The game's own change stays: the clamp shown is no edit.
        QTest::addRow("%s: gold left alone, the game spends", kind)
            << bridge << QString() << true << 1234u;
        // Nothing changed in the game: what a file of the same work RAM gets,
        // the clamp.
        QTest::addRow("%s: gold left alone, the game idle", kind)
            << bridge << QString() << false << 9999999u;
        // The user's gold wins over the game's.
        QTest::addRow("%s: gold typed, the game spends", kind)
            << bridge << QStringLiteral("500") << true << 500u;
    }
}

void TestGameLeftAlone::aFieldLeftAloneKeepsTheGamesBytes()
{
    QFETCH(bool, bridge);
    QFETCH(QString, typedGold);
    QFETCH(bool, gameSpends);
    QFETCH(quint32, goldAfter);
    Game game(bridge);
    QVERIFY(game.workRam().mid(kGoldInRam, 3) == gold(13946310));
    Vessivar::PartyWindow &window = *m_fixture.window;
    Common::GameDialog::setNextAddress(game.address());
    trigger(window, "mnuFileConnect");
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(PartyProgram::shownMark(window), QStringLiteral("9999999"));

    PartyProgram::edit(window, 77);
    if (!typedGold.isEmpty())
        typeInto(window, QStringLiteral("txtGP"), typedGold);
    if (gameSpends)
        game.poke(kGoldInRam, gold(1234));
    save(window);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::shownCount(), 0);

    const QByteArray ram = game.workRam();
    QCOMPARE(ram.mid(kGoldInRam, 3), gold(goldAfter));
    QCOMPARE(ram.mid(PartyProgram::kHpOffset - kRamAt, 2), QByteArray::fromHex("4d00"));
    QCOMPARE(PartyProgram::shownMark(window), QString::number(goldAfter));
}

QTEST_MAIN(TestGameLeftAlone)
#include "tst_game_left_alone.moc"
