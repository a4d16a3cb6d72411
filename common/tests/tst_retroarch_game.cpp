// A game running in RetroArch as a saved state, through a fake RetroArch, in
// what only RetroArch's port does: the commands that reach the work RAM,
// silence asked twice, and its addresses. What every way to a running game
// does, each way's faults with their words among it, is tst_running_game.cpp.

#include "common/core/source_choice.h"
#include "common/live/retroarch_link.h"
#include "common/words/failure_words.h"

#include "common/test_support/fake_retroarch.h"
#include "common/test_support/game_fields.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Common::SaveStateOutcome;
using Fault = FakeRetroArch::Fault;

Q_DECLARE_METATYPE(TestSupport::FakeRetroArch::Fault)

namespace {

QByteArray ramAt(const QByteArray &workRam, qsizetype imageOffset, qsizetype length)
{
    return workRam.mid(imageOffset - kRamAt, length);
}

} // namespace

class TestRetroArchGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheFieldsFromTheGame_data();
    void readsTheFieldsFromTheGame();
    void silenceIsAskedTwiceWithinASecondEach();
};

void TestRetroArchGame::initTestCase()
{
    // Silence ends a wait sooner here; one test below keeps RetroArch's second.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
}

void TestRetroArchGame::readsTheFieldsFromTheGame_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("memory map (READ_CORE_MEMORY)") << Fault::None;
    QTest::newRow("no memory map (READ_CORE_RAM)") << Fault::NoMemoryMap;
}

void TestRetroArchGame::readsTheFieldsFromTheGame()
{
    QFETCH(Fault, fault);
    const FakeRetroArch game(fault);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game.address());
    const Common::StateImage state = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!state.failed(), qPrintable(Common::sentenceOf(state.failure)));
    QCOMPARE(Common::wordsOf(source->name()), QStringLiteral("t in RetroArch"));
    QVERIFY(Common::wordsOf(source->description().value_or(Common::Phrase()))
                .contains(QStringLiteral("CRC-32 50f476dc")));
    const QByteArray ram = game.workRam();
    QCOMPARE(state.bytes.mid(kGold, 3), QByteArray::fromHex("c6cdd4"));
    QCOMPARE(state.bytes.mid(kFar, 5), QByteArray::fromHex("3c434a5158"));
    QCOMPARE(state.bytes.mid(kNeighbour, 2), ramAt(ram, kNeighbour, 2));
    // What lies between the fields is not asked for: the image holds zeros there.
    QCOMPARE(state.bytes.mid(kGold + 0x1000, 16), QByteArray(16, '\0'));
    QCOMPARE(state.bytes.size(), kFar + 5);
    QCOMPARE(game.writes(), 0);
}

void TestRetroArchGame::silenceIsAskedTwiceWithinASecondEach()
{
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(1000));
    const FakeRetroArch game(Fault::Silent);
    QElapsedTimer timer;
    timer.start();
    const Common::StateImage state
        = Common::sourceOf(game.address())->read(sizeOfFields(), Common::ReadFor::Open);
    const qint64 took = timer.elapsed();
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
    QVERIFY(Common::sentenceOf(state.failure).contains(QStringLiteral("is not answering")));
    QCOMPARE(game.commands(), QList<QByteArray>({"GET_STATUS", "GET_STATUS"}));
    QVERIFY2(took >= 1900 && took < 3000, qPrintable(QString::number(took)));
}

QTEST_GUILESS_MAIN(TestRetroArchGame)
#include "tst_retroarch_game.moc"
