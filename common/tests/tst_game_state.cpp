// A game running in RetroArch as a saved state, through a fake RetroArch: what
// is read, what a save writes (only the fields it changes, never one the game
// changed meanwhile), and every fault with its words and nothing written.

#include "common/core/state_source.h"
#include "common/live/retroarch_link.h"

#include "common/test_support/fake_retroarch.h"
#include "common/test_support/game_fields.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Common::SaveStateOutcome;
using Fault = FakeRetroArch::Fault;

// QTest data columns and QFETCH carry their values as QVariant, so Fault must be a declared
// metatype before addColumn<Fault> can take it.
Q_DECLARE_METATYPE(TestSupport::FakeRetroArch::Fault)

namespace {

// Maps an offset in the state image to the same bytes in the fake's work RAM, whose first byte
// sits at image offset kRamAt: an imageOffset of kRamAt reads from index 0, and kRamAt + 2 reads
// from index 2.
QByteArray ramAt(const QByteArray &workRam, qsizetype imageOffset, qsizetype length)
{
    return workRam.mid(imageOffset - kRamAt, length);
}

} // namespace

// QTest runs each private slot as one test function; a slot ending in _data fills the rows for the
// slot of the same name without it, which then runs once per row.
class TestGameState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheFieldsFromTheGame_data();
    void readsTheFieldsFromTheGame();
    void savesOnlyTheChangedField();
    void keepsWhatTheGameChangedMeanwhile();
    void writesNothingForADryRunOrNoChange();
    void faultsSayWhatToDoAndWriteNothing_data();
    void faultsSayWhatToDoAndWriteNothing();
    void aWriteThatDoesNotTakeIsReported();
    void anotherGameLoadedMeanwhileIsNotWritten();
    void silenceIsAskedTwiceWithinASecondEach();
    void noEventRunsWhileItWaits();
    void badAddressesAreRefused_data();
    void badAddressesAreRefused();
};

// Runs once before any test, so every test waits 150 ms for a reply unless it sets its own wait
// and then sets 150 ms again.
void TestGameState::initTestCase()
{
    // Silence ends a wait sooner here; one test below keeps RetroArch's second.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
}

void TestGameState::readsTheFieldsFromTheGame_data()
{
    // Each row runs the read once with the fake in that mode; as the row names say, the read must
    // succeed whether the fake has a memory map or not.
    QTest::addColumn<Fault>("fault");
    QTest::newRow("memory map (READ_CORE_MEMORY)") << Fault::None;
    QTest::newRow("no memory map (READ_CORE_RAM)") << Fault::NoMemoryMap;
}

void TestGameState::readsTheFieldsFromTheGame()
{
    QFETCH(Fault, fault);
    const FakeRetroArch game(fault);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game.address());
    // The image is as long as sizeOfFields asks; the size check below shows this ends with the
    // five bytes at kFar, the last field.
    const Common::StateImage state = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(state.error.isEmpty(), qPrintable(state.error));
    QCOMPARE(source->name(), QStringLiteral("t in RetroArch"));
    QVERIFY(source->description().contains(QStringLiteral("CRC-32 50f476dc")));
    const QByteArray ram = game.workRam();
    // Gold and the far field are compared with fixed bytes the fake starts with. The neighbour is
    // compared with the fake's own RAM, so a change to the fake's contents cannot break it.
    QCOMPARE(state.bytes.mid(kGold, 3), QByteArray::fromHex("c6cdd4"));
    QCOMPARE(state.bytes.mid(kFar, 5), QByteArray::fromHex("3c434a5158"));
    QCOMPARE(state.bytes.mid(kNeighbour, 2), ramAt(ram, kNeighbour, 2));
    // What lies between the fields is not asked for: the image holds zeros there.
    QCOMPARE(state.bytes.mid(kGold + 0x1000, 16), QByteArray(16, '\0'));
    QCOMPARE(state.bytes.size(), kFar + 5);
    // A read with ReadFor::Open must not send a single write.
    QCOMPARE(game.writes(), 0);
}

void TestGameState::savesOnlyTheChangedField()
{
    const FakeRetroArch game;
    const QByteArray before = game.workRam();
    const FieldPatch patch(kGold, QByteArray::fromHex("0f4240"));
    const Common::SaveResult result = Common::sourceOf(game.address())->save(patch, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    QVERIFY(result.message.isEmpty());
    QByteArray expected = before;
    // Moves from image offset to RAM index by subtracting kRamAt. The whole RAM is compared, so a
    // byte written outside gold's three would fail the test.
    expected.replace(kGold - kRamAt, 3, QByteArray::fromHex("0f4240"));
    QCOMPARE(game.workRam(), expected);
    QCOMPARE(result.after.mid(kGold, 3), QByteArray::fromHex("0f4240"));
    // One changed field makes exactly one write; the last command must then be a read of those
    // three bytes at gold's address.
    QCOMPARE(game.writes(), 1);
    // Read back before it was called done.
    QVERIFY(game.commands().constLast().startsWith("READ_CORE_MEMORY 7e0a8a 3"));
}

void TestGameState::keepsWhatTheGameChangedMeanwhile()
{
    FakeRetroArch game;
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game.address());
    // Keeps the image as the user saw it. The patch below copies gold and the far field from it,
    // so they equal what was shown even though the game has since changed them.
    const Common::StateImage shown = source->read(sizeOfFields(), Common::ReadFor::Open);
    // The game spends gold and renames the roster's monster while the user edits.
    game.poke(kGold - kRamAt, QByteArray::fromHex("010000"));
    game.poke(kFar - kRamAt, QByteArray("ABCDE"));
    // The user changes only the neighbour; the patch writes every field as shown.
    class AllFields : public Common::ImagePatch {
    public:
        explicit AllFields(QByteArray shownImage)
            : m_shown(std::move(shownImage))
        {
        }
        // Returns the image with all three fields set. The braces hold an empty second member of
        // EncodedImage.
        Common::EncodedImage applyTo(QByteArray image) const override
        {
            image.replace(kGold, 3, m_shown.mid(kGold, 3));
            image.replace(kFar, 5, m_shown.mid(kFar, 5));
            image.replace(kNeighbour, 2, QByteArray::fromHex("beef"));
            return {std::move(image), {}};
        }

    private:
        QByteArray m_shown;
    } patch(shown.bytes);
    // Gold and the far field match what was shown, so the save must treat them as unedited and
    // leave the game's new values in place. Only the neighbour differs from the shown image and
    // gets written.
    const Common::SaveResult result = source->save(patch, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    const QByteArray ram = game.workRam();
    QCOMPARE(ramAt(ram, kNeighbour, 2), QByteArray::fromHex("beef"));
    QCOMPARE(ramAt(ram, kGold, 3), QByteArray::fromHex("010000"));
    QCOMPARE(ramAt(ram, kFar, 5), QByteArray("ABCDE"));
    // result.after must hold the game's gold, not the shown gold. So after is taken from the game,
    // not from the patch.
    QCOMPARE(result.after.mid(kGold, 3), QByteArray::fromHex("010000"));
}

void TestGameState::writesNothingForADryRunOrNoChange()
{
    const FakeRetroArch game;
    const QByteArray before = game.workRam();
    // Works on a copy, so only this call is a dry run and the second save below uses the normal
    // options.
    Common::SaveOptions dryRun = saveOptions();
    dryRun.dryRun = true;
    const Common::SaveResult would
        = Common::sourceOf(game.address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("000000")), dryRun);
    // WouldSave reports the bytes a save would write (after) while the fake counts no write.
    QCOMPARE(would.outcome, SaveStateOutcome::WouldSave);
    QCOMPARE(would.after.mid(kGold, 3), QByteArray::fromHex("000000"));
    const Common::SaveResult same
        = Common::sourceOf(game.address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("c6cdd4")), saveOptions());
    QCOMPARE(same.outcome, SaveStateOutcome::Unchanged);
    // Checked after both calls: neither the dry run nor the unchanged save may write.
    QCOMPARE(game.writes(), 0);
    QCOMPARE(game.workRam(), before);
}

void TestGameState::faultsSayWhatToDoAndWriteNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("words");
    // Every string of a row must appear both in the read's error and in the save's message for
    // that fault.
    QTest::newRow("silence") << Fault::Silent
                             << QStringList {"is not answering",
                                    "Settings → Network → Network Commands",
                                    "network_cmd_enable = \"true\""};
    QTest::newRow("a reply from another port")
        << Fault::OtherPort << QStringList {"is not answering"};
    QTest::newRow("no game loaded") << Fault::Contentless << QStringList {"has no game loaded"};
    QTest::newRow("a game of another console")
        << Fault::OtherConsole << QStringList {"“tetris”", "another console", "game_boy"};
    QTest::newRow("a status no RetroArch gives")
        << Fault::MalformedStatus << QStringList {"cannot be trusted", "GET_STATUS RUNNING"};
    QTest::newRow("the wrong address echoed")
        << Fault::WrongAddress << QStringList {"cannot be trusted", "another address"};
    QTest::newRow("one byte short")
        << Fault::OneByteShort << QStringList {"cannot be trusted", "4 of the 5 bytes asked"};
    QTest::newRow("one byte long")
        << Fault::OneByteLong << QStringList {"cannot be trusted", "6 bytes where 5 were asked"};
    QTest::newRow("a byte not hex")
        << Fault::NonHex << QStringList {"cannot be trusted", "not two hex digits"};
    QTest::newRow("a core that lets nobody read")
        << Fault::NoMemory
        << QStringList {"lets no program read", "READ_CORE_MEMORY 7e0a8a 5",
               "-1 no memory map defined", "READ_CORE_RAM a8a 5", "Save a state in RetroArch",
               "bsnes-mercury"};
    QTest::newRow("a buffer of zeros")
        << Fault::ZerosBuffer << QStringList {"nothing but zeros", "Save a state in RetroArch"};
}

void TestGameState::faultsSayWhatToDoAndWriteNothing()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, words);
    const FakeRetroArch game(fault);
    const QByteArray before = game.workRam();
    const Common::StateImage state
        = Common::sourceOf(game.address())->read(sizeOfFields(), Common::ReadFor::Open);
    // A failed read returns no bytes at all rather than a partial image.
    QVERIFY(state.bytes.isEmpty());
    const Common::SaveResult result
        = Common::sourceOf(game.address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Refused);
    // Both messages must also name the fake's host and port and must not mention a backup.
    for (const QString &message : {state.error, result.message}) {
        for (const QString &word : words)
            QVERIFY2(message.contains(word), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("RetroArch at 127.0.0.1:%1").arg(game.port())),
            qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("backup")));
    }
    QCOMPARE(game.writes(), 0);
    QCOMPARE(game.workRam(), before);
}

void TestGameState::aWriteThatDoesNotTakeIsReported()
{
    // In this mode the fake accepts the write command but leaves its RAM as it was, so only a
    // read-back can find the write missing.
    const FakeRetroArch game(Fault::WriteNotTaken);
    const QByteArray before = game.workRam();
    const Common::SaveResult result
        = Common::sourceOf(game.address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::WriteFailed);
    QVERIFY2(result.message.contains(QStringLiteral("did not take the write")),
        qPrintable(result.message));
    QVERIFY(result.message.contains(QStringLiteral("Nothing was saved")));
    // When the write did not take, after equals before, so the result claims no change.
    QCOMPARE(result.after, result.before);
    QCOMPARE(game.workRam(), before);
}

void TestGameState::anotherGameLoadedMeanwhileIsNotWritten()
{
    FakeRetroArch game;
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game.address());
    const Common::StateImage shown = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY(shown.error.isEmpty());
    QVERIFY(source->description().contains(QStringLiteral("CRC-32 50f476dc")));
    // The new status carries another name and CRC. The save must compare these with what the read
    // saw (CRC-32 50f476dc above) and refuse before any write.
    game.loadAnotherGame("GET_STATUS PLAYING super_nes,other,crc32=12345678\n");
    const QByteArray before = game.workRam();
    const Common::SaveResult result
        = source->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Refused);
    QVERIFY2(result.message.contains(QStringLiteral("now runs “other” (CRC-32 12345678)")),
        qPrintable(result.message));
    QCOMPARE(game.writes(), 0);
    QCOMPARE(game.workRam(), before);
}

void TestGameState::silenceIsAskedTwiceWithinASecondEach()
{
    // One second per wait. With two GET_STATUS asks, the read must take at least about two seconds
    // (1900 ms allows for timer slack) and end before three.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(1000));
    const FakeRetroArch game(Fault::Silent);
    QElapsedTimer timer;
    timer.start();
    const Common::StateImage state
        = Common::sourceOf(game.address())->read(sizeOfFields(), Common::ReadFor::Open);
    const qint64 took = timer.elapsed();
    // Sets 150 ms again before any check. A failing QVERIFY returns at once, and the longer wait
    // would otherwise stay in force for the tests after this one.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
    QVERIFY(state.error.contains(QStringLiteral("is not answering")));
    QCOMPARE(game.commands(), QList<QByteArray>({"GET_STATUS", "GET_STATUS"}));
    QVERIFY2(took >= 1900 && took < 3000, qPrintable(QString::number(took)));
}

// A wait for RetroArch runs no event of the thread it waits on: no timer, no
// queued call, can start another command in the middle of an exchange (a
// window waits on a thread of its own, and repaints meanwhile).
void TestGameState::noEventRunsWhileItWaits()
{
    const FakeRetroArch game(Fault::Silent);
    int ticks = 0;
    QTimer timer;
    // The silent fake holds the read for at least one 150 ms wait, long enough for several 20 ms
    // ticks. A wait that ran this thread's events would leave ticks above zero.
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start();
    const Common::StateImage state
        = Common::sourceOf(game.address())->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY(!state.error.isEmpty());
    // Zero ticks proves the timer never fired during the read, not merely that it fired seldom.
    QCOMPARE(ticks, 0);
}

void TestGameState::badAddressesAreRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a port too high") << "retroarch://127.0.0.1:70000";
    QTest::newRow("a path") << "retroarch://127.0.0.1:55355/state";
    QTest::newRow("a user") << "retroarch://me@127.0.0.1";
    QTest::newRow("a query") << "retroarch://127.0.0.1?x=1";
    QTest::newRow("port zero") << "retroarch://127.0.0.1:0";
}

void TestGameState::badAddressesAreRefused()
{
    QFETCH(QString, address);
    // sourceOf still returns a source for a bad address; the refusal comes back as the read's
    // error, with the same words for every row.
    const Common::StateImage state
        = Common::sourceOf(address)->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(state.error.contains(QStringLiteral("is no address of a running game")),
        qPrintable(state.error));
}

// Runs with a QCoreApplication and no GUI. The .moc include builds the meta-object code that
// Q_OBJECT and the slots need.
QTEST_GUILESS_MAIN(TestGameState)
#include "tst_game_state.moc"
