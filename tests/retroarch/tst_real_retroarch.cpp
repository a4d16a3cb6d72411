// The real thing: Debian's RetroArch running the samples' test program
// headless with Debian's bsnes-mercury core. tarnveil-cli and both windows
// read the game's work RAM and write exactly the fields' bytes into it,
// leaving a byte the game changed meanwhile as the game wrote it. Skips,
// naming what is missing, without RetroArch, its core or the samples.

#include "tests/support/party_support.h"

#include "common/live/retroarch_link.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/real_retroarch.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/game_dialog.h"
#include "item_editor/core/inventory.h"
#include "item_editor/window/item_window.h"
#include "party_editor/state_codec/field_table.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace {

// Subtracted from a field's offset, or from the slot table's, to index workRam(); a field at
// kRamAt + 0x10 of width 2 is bytes 0x10 and 0x11.
constexpr qsizetype kRamAt = 0xC13;

// The work RAM offsets of a field of the party's table, by its box's name.
QList<qsizetype> bytesOfField(const QString &objectName)
{
    for (const Vessivar::Codec::Field &field : Vessivar::Codec::stateFields()) {
        if (field.objectName() == objectName) {
            QList<qsizetype> at;
            for (int k = 0; k < field.width; ++k)
                at << field.offset - kRamAt + k;
            return at;
        }
    }
    return {};
}

QList<qsizetype> differences(const QByteArray &a, const QByteArray &b)
{
    QList<qsizetype> at;
    for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k])
            at << k;
    return at;
}

struct Run {
    // Stays -1, with out and err empty, when the process does not finish within the time runCli
    // allows.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments)
{
    // Gives the command line up to 60 seconds; the output is read only after it ends.
    QProcess process;
    process.start(QStringLiteral(TARNVEIL_CLI), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// show --json without the file's name.
QJsonObject shownValues(const QByteArray &json)
{
    // The file entry differs between a path and the game's address, so it is removed before
    // comparing; JSON that does not parse gives an empty object.
    QJsonObject object = QJsonDocument::fromJson(json).object();
    object.remove(QStringLiteral("file"));
    return object;
}

} // namespace

// One RetroArch serves every test: it is started in initTestCase and released in cleanupTestCase,
// so each test sees the work RAM as the tests before it left it.
class TestRealRetroArch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cliShowsTheGamesValues();
    void cliWritesExactlyTheFieldsBytes();
    void vessivarKeepsWhatTheGameWrote();
    void ombrithWritesTheChosenSlot();

private:
    std::unique_ptr<RealRetroArch> m_game;
};

void TestRealRetroArch::initTestCase()
{
    const QString samples = QStringLiteral(TARNVEIL_SAMPLES_DIR);
    if (const QString missing = RealRetroArch::missing(samples); !missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs %1").arg(missing)));
    // Test mode keeps the windows' settings away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    WindowFixture<Vessivar::PartyWindow>::setUpTestCase();
    m_game = std::make_unique<RealRetroArch>(samples);
    QVERIFY2(m_game->started(), qPrintable(m_game->log()));
}

void TestRealRetroArch::cleanupTestCase()
{
    m_game.reset();
}

void TestRealRetroArch::cliShowsTheGamesValues()
{
    // The same values as a ZSNES state holding the pattern.
    const StateFolder folder;
    QByteArray file = Emulators::zsnesState(Emulators::sampleWorkRam());
    // Padded to the codec's least state size, so the file is accepted and decodes the same pattern
    // the game holds.
    file.resize(std::max<qsizetype>(file.size(), Vessivar::Codec::minimumStateSize()), '\0');
    const QString path = folder.create(QStringLiteral("pattern.zst"), file);
    const Run fromFile = runCli({QStringLiteral("show"), path, QStringLiteral("--json")});
    const Run fromGame
        = runCli({QStringLiteral("show"), m_game->address(), QStringLiteral("--json")});
    // The error output is checked first, so a failure shows what the command line said.
    QCOMPARE(fromGame.err, QByteArray());
    QCOMPARE(fromGame.status, 0);
    QCOMPARE(shownValues(fromGame.out), shownValues(fromFile.out));
    QVERIFY(fromGame.out.contains("13946310"));
}

void TestRealRetroArch::cliWritesExactlyTheFieldsBytes()
{
    const QByteArray before = m_game->workRam();
    // 0x20000 bytes is the full 128 KiB of work RAM.
    QCOMPARE(before.size(), 0x20000);
    Run run = runCli({QStringLiteral("set"), m_game->address(), QStringLiteral("txtGP=1234"),
        QStringLiteral("txtLevel_0=50")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QByteArray afterSet = m_game->workRam();
    QList<qsizetype> expected = bytesOfField(QStringLiteral("txtLevel_0"));
    // The three bytes at 0x0A8A join the level's bytes; the list is sorted because differences
    // returns ascending offsets.
    expected << 0x0A8A << 0x0A8B << 0x0A8C;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(differences(before, afterSet), expected);
    // 1234 is 0x04D2, stored low byte first in three bytes: d2 04 00.
    QCOMPARE(afterSet.mid(0x0A8A, 3), QByteArray::fromHex("d20400"));

    run = runCli({QStringLiteral("items"), m_game->address(), QStringLiteral("--slot"),
        QStringLiteral("1=Holy Ball")});
    QCOMPARE(run.status, 0);
    const QByteArray afterItems = m_game->workRam();
    const qsizetype slot = Ombrith::Inventory::kSlotTableOffset - kRamAt;
    QCOMPARE(afterItems.mid(slot, 2), QByteArray::fromHex("24c4")); // 36, List #1
    // Only the two bytes of that slot may change.
    for (const qsizetype at : differences(afterSet, afterItems))
        QVERIFY(at == slot || at == slot + 1);
}

void TestRealRetroArch::vessivarKeepsWhatTheGameWrote()
{
    WindowFixture<Vessivar::PartyWindow> fixture;
    QVERIFY(fixture.setUp());
    // Queues the address the connect dialog will be answered with, so no dialog waits for a user.
    Common::GameDialog::setNextAddress(m_game->address());
    trigger(*fixture.window, "mnuFileConnect");
    QVERIFY(answered(*fixture.window));
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QVERIFY(fixture.window->windowTitle().endsWith(QStringLiteral(" - t in RetroArch")));
    // 321 is 0x0141, so the field's two bytes read 41 01.
    typeInto(*fixture.window, QStringLiteral("txtHPL_0"), QStringLiteral("321"));
    // The game spends gold between the editor's read and its Save.
    QVERIFY(m_game->write(0x0A8A, QByteArray::fromHex("050000")));
    const QByteArray before = m_game->workRam();
    save(*fixture.window);
    QVERIFY(answered(*fixture.window));
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    const QByteArray after = m_game->workRam();
    // What a Save into a file of this work RAM writes: the edit, and the
    // values shown clamped; nothing outside the fields.
    QList<qsizetype> fieldBytes;
    for (const Vessivar::Codec::Field &field : Vessivar::Codec::stateFields())
        fieldBytes << bytesOfField(field.objectName());
    for (const qsizetype at : differences(before, after))
        QVERIFY(fieldBytes.contains(at));
    // Offsets outside every field must stay as they were.
    QCOMPARE(after.mid(bytesOfField(QStringLiteral("txtHPL_0")).constFirst(), 2),
        QByteArray::fromHex("4101"));
    QCOMPARE(after.mid(0x0A8A, 3), QByteArray::fromHex("050000"));
    fixture.tearDown();
}

void TestRealRetroArch::ombrithWritesTheChosenSlot()
{
    WindowFixture<Ombrith::ItemWindow> fixture;
    QVERIFY(fixture.setUp());
    Common::GameDialog::setNextAddress(m_game->address());
    trigger(*fixture.window, "mnuFileConnect");
    QVERIFY(answered(*fixture.window));
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    auto *box = child<QComboBox>(*fixture.window, QStringLiteral("cboItems_1"));
    box->setCurrentIndex(11); // "12-…" of List #1
    const QByteArray before = m_game->workRam();
    save(*fixture.window);
    QVERIFY(answered(*fixture.window));
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    const QByteArray after = m_game->workRam();
    // Two bytes past the table's start, the second two-byte slot, which is what box cboItems_1
    // writes.
    const qsizetype slot = Ombrith::Inventory::kSlotTableOffset - kRamAt + 2;
    QCOMPARE(after.mid(slot, 2), QByteArray::fromHex("0cc4"));
    // The sixteen slots of the boxes, as a Save writes them into a file.
    const qsizetype table = Ombrith::Inventory::kSlotTableOffset - kRamAt;
    for (const qsizetype at : differences(before, after))
        QVERIFY(at >= table && at < table + 32);
    fixture.tearDown();
}

QTEST_MAIN(TestRealRetroArch)
#include "tst_real_retroarch.moc"
