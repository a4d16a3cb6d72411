// What a running game is as a saved state, the same through every way of
// reaching it: one table run over a fake RetroArch and a fake usb2snes
// bridge. What is read, what a Save writes (only the fields it changes, each
// read back; never one the game changed meanwhile that the user left alone,
// clamped or not), a write not taken, a Save cut short, another game
// meanwhile, each way's faults said in words with nothing written, and
// silence (and a port where none listens) within the bound. What only one
// way does is in tst_retroarch_game.cpp and tst_bridge_game.cpp.

#include "common/core/source_choice.h"
#include "common/live/retroarch_link.h"
#include "common/live/usb2snes_link.h"
#include "common/widgets/window_words.h"
#include "common/words/failure_words.h"

#include "common/test_support/fake_games.h"
#include "common/test_support/game_fields.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Common::SaveStateOutcome;
using RetroArchFault = FakeRetroArch::Fault;
using BridgeFault = FakeBridge::Fault;

namespace {

QByteArray ramAt(const QByteArray &workRam, qsizetype imageOffset, qsizetype length)
{
    return workRam.mid(imageOffset - kRamAt, length);
}

// Gold as the window shows a value beyond its box's range: at its clamp,
// 9,999,999.
const QByteArray kClampedGold = QByteArray::fromHex("7f9698");

// Writes gold, the neighbour and the far field as given, as a window's
// values do: every field, edited or not.
class AllFields : public Common::ImagePatch {
public:
    AllFields(QByteArray gold, QByteArray neighbour, QByteArray far)
        : m_gold(std::move(gold))
        , m_neighbour(std::move(neighbour))
        , m_far(std::move(far))
    {
    }
    Common::EncodedImage applyTo(QByteArray image) const override
    {
        image.replace(kGold, 3, m_gold);
        image.replace(kNeighbour, 2, m_neighbour);
        image.replace(kFar, 5, m_far);
        return {std::move(image), {}};
    }

private:
    QByteArray m_gold;
    QByteArray m_neighbour;
    QByteArray m_far;
};

} // namespace

class TestRunningGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheFields_data() { ways(); }
    void readsTheFields();
    void savesOnlyTheChangedFieldReadBack_data() { ways(); }
    void savesOnlyTheChangedFieldReadBack();
    void keepsWhatTheGameChangedMeanwhile_data() { ways(); }
    void keepsWhatTheGameChangedMeanwhile();
    void aClampTheUserLeftAloneKeepsTheGamesChange_data() { ways(); }
    void aClampTheUserLeftAloneKeepsTheGamesChange();
    void writesNothingForADryRunOrNoChange_data() { ways(); }
    void writesNothingForADryRunOrNoChange();
    void aWriteThatDoesNotTakeIsReported_data() { ways(); }
    void aWriteThatDoesNotTakeIsReported();
    void aSaveCutShortSaysWhatMayHaveBeenWritten_data() { ways(); }
    void aSaveCutShortSaysWhatMayHaveBeenWritten();
    void anotherGameLoadedMeanwhileIsNotWritten_data() { ways(); }
    void anotherGameLoadedMeanwhileIsNotWritten();
    void faultsSayWhatToDoAndWriteNothing_data();
    void faultsSayWhatToDoAndWriteNothing();
    void silenceEndsWithinTheBoundAndRunsNoEvent_data() { ways(); }
    void silenceEndsWithinTheBoundAndRunsNoEvent();

private:
    // The ways, and what each says where their words differ.
    static void ways();
};

void TestRunningGame::initTestCase()
{
    // Silence ends a wait sooner here than for a user.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
    Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
}

void TestRunningGame::ways()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("name");       // the game's name in the questions
    QTest::addColumn<QString>("readBack");   // the request that reads a write of gold back
    QTest::addColumn<QString>("otherGame");  // the refusal of a Save to another game
    QTest::addColumn<QString>("cutShortBy"); // why the second write of a Save failed
    QTest::addColumn<QString>("nobody");     // the words for a port where nothing listens
    QTest::newRow("RetroArch's port") << Way::RetroArch << "t in RetroArch"
                                      << "READ_CORE_MEMORY 7e0a8a 3"
                                      << "now runs “other” (CRC-32 12345678)"
                                      << "is not answering"
                                      << "is not answering";
    QTest::newRow("a usb2snes bridge")
        << Way::Bridge << "test-program on RetroArch Localhost"
        << "GetAddress F50A8A 3"
        << "now runs “other”, not the game whose values were shown (“test-program”)"
        << "closed the connection"
        << "No usb2snes bridge answers";
}

void TestRunningGame::readsTheFields()
{
    QFETCH(Way, way);
    QFETCH(QString, name);
    const std::unique_ptr<FakeGame> game = fakeGame(way);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game->address());
    const Common::StateImage state = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!state.failed(), qPrintable(Common::sentenceOf(state.failure)));
    QCOMPARE(Common::wordsOf(source->name()), name);
    QVERIFY(source->description().has_value());
    const QByteArray ram = game->workRam();
    QCOMPARE(state.bytes.mid(kGold, 3), QByteArray::fromHex("c6cdd4"));
    QCOMPARE(state.bytes.mid(kFar, 5), QByteArray::fromHex("3c434a5158"));
    QCOMPARE(state.bytes.mid(kNeighbour, 2), ramAt(ram, kNeighbour, 2));
    // What lies between the fields is not asked for: the image holds zeros there.
    QCOMPARE(state.bytes.mid(kGold + 0x1000, 16), QByteArray(16, '\0'));
    QCOMPARE(state.bytes.size(), kFar + 5);
    QCOMPARE(game->writes(), 0);
}

void TestRunningGame::savesOnlyTheChangedFieldReadBack()
{
    QFETCH(Way, way);
    QFETCH(QString, readBack);
    const std::unique_ptr<FakeGame> game = fakeGame(way);
    const QByteArray before = game->workRam();
    const FieldPatch patch(kGold, QByteArray::fromHex("0f4240"));
    const Common::SaveResult result = Common::sourceOf(game->address())->save(patch, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    QVERIFY(!result.failure.failed());
    QByteArray expected = before;
    expected.replace(kGold - kRamAt, 3, QByteArray::fromHex("0f4240"));
    QCOMPARE(game->workRam(), expected);
    QCOMPARE(result.after.mid(kGold, 3), QByteArray::fromHex("0f4240"));
    QCOMPARE(game->writes(), 1);
    // Read back before it was called done.
    QVERIFY2(game->requests().constLast().startsWith(readBack),
        qPrintable(game->requests().constLast()));
}

void TestRunningGame::keepsWhatTheGameChangedMeanwhile()
{
    QFETCH(Way, way);
    const std::unique_ptr<FakeGame> game = fakeGame(way);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game->address());
    const Common::StateImage shown = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!shown.failed(), qPrintable(Common::sentenceOf(shown.failure)));
    // The game spends gold and renames the roster's monster while the user edits.
    game->poke(kGold - kRamAt, QByteArray::fromHex("010000"));
    game->poke(kFar - kRamAt, QByteArray("ABCDE"));
    // The user changes only the neighbour; the patch writes every field as shown.
    const AllFields patch(
        shown.bytes.mid(kGold, 3), QByteArray::fromHex("beef"), shown.bytes.mid(kFar, 5));
    const Common::SaveResult result = source->save(patch, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    const QByteArray ram = game->workRam();
    QCOMPARE(ramAt(ram, kNeighbour, 2), QByteArray::fromHex("beef"));
    QCOMPARE(ramAt(ram, kGold, 3), QByteArray::fromHex("010000"));
    QCOMPARE(ramAt(ram, kFar, 5), QByteArray("ABCDE"));
    QCOMPARE(result.after.mid(kGold, 3), QByteArray::fromHex("010000"));
    QCOMPARE(game->writes(), 1);
}

// Gold beyond its box's range is shown at its clamp; the game then changes
// it and the user edits only the neighbour. Gold stays the game's: the
// window's clamp is no value the user typed. Gold the user did type is
// written over the game's.
void TestRunningGame::aClampTheUserLeftAloneKeepsTheGamesChange()
{
    QFETCH(Way, way);
    for (const bool typed : {false, true}) {
        const std::unique_ptr<FakeGame> game = fakeGame(way);
        game->poke(kGold - kRamAt, QByteArray::fromHex("ffffff"));
        const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game->address());
        const Common::StateImage shown = source->read(sizeOfFields(), Common::ReadFor::Open);
        QVERIFY2(!shown.failed(), qPrintable(Common::sentenceOf(shown.failure)));
        game->poke(kGold - kRamAt, QByteArray::fromHex("40420f"));
        const QByteArray far = shown.bytes.mid(kFar, 5);
        const AllFields asShown(kClampedGold, shown.bytes.mid(kNeighbour, 2), far);
        const QByteArray gold = typed ? QByteArray::fromHex("393000") : kClampedGold;
        const AllFields values(gold, QByteArray::fromHex("beef"), far);
        Common::SaveOptions options = saveOptions();
        options.game.asShown = &asShown;
        const Common::SaveResult result = source->save(values, options);
        QCOMPARE(result.outcome, SaveStateOutcome::Saved);
        const QByteArray ram = game->workRam();
        QCOMPARE(ramAt(ram, kNeighbour, 2), QByteArray::fromHex("beef"));
        QCOMPARE(ramAt(ram, kGold, 3), typed ? gold : QByteArray::fromHex("40420f"));
    }
}

void TestRunningGame::writesNothingForADryRunOrNoChange()
{
    QFETCH(Way, way);
    const std::unique_ptr<FakeGame> game = fakeGame(way);
    const QByteArray before = game->workRam();
    Common::SaveOptions dryRun = saveOptions();
    dryRun.dryRun = true;
    const Common::SaveResult would
        = Common::sourceOf(game->address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("000000")), dryRun);
    QCOMPARE(would.outcome, SaveStateOutcome::WouldSave);
    QCOMPARE(would.after.mid(kGold, 3), QByteArray::fromHex("000000"));
    const Common::SaveResult same
        = Common::sourceOf(game->address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("c6cdd4")), saveOptions());
    QCOMPARE(same.outcome, SaveStateOutcome::Unchanged);
    QCOMPARE(game->writes(), 0);
    QCOMPARE(game->workRam(), before);
}

void TestRunningGame::aWriteThatDoesNotTakeIsReported()
{
    QFETCH(Way, way);
    const std::unique_ptr<FakeGame> game = fakeGame(way, Trouble::WriteNotTaken);
    const QByteArray before = game->workRam();
    const Common::SaveResult result
        = Common::sourceOf(game->address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::WriteFailed);
    QVERIFY2(Common::sentenceOf(result.failure).contains(QStringLiteral("did not take the write")),
        qPrintable(Common::sentenceOf(result.failure)));
    QVERIFY(Common::sentenceOf(result.failure).contains(QStringLiteral("at offset 0xA8A")));
    QVERIFY(Common::sentenceOf(result.failure).contains(QStringLiteral("Nothing was saved")));
    QCOMPARE(result.after, result.before);
    QCOMPARE(game->workRam(), before);
}

// The game stops answering after the first of two writes: the first cannot
// be put back, and the message says the game may hold part of the Save.
void TestRunningGame::aSaveCutShortSaysWhatMayHaveBeenWritten()
{
    QFETCH(Way, way);
    QFETCH(QString, cutShortBy);
    const std::unique_ptr<FakeGame> game = fakeGame(way, Trouble::CutShortAfterFirstWrite);
    const QByteArray before = game->workRam();
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game->address());
    const Common::StateImage shown = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!shown.failed(), qPrintable(Common::sentenceOf(shown.failure)));
    const AllFields twoFields(QByteArray::fromHex("0f4240"), shown.bytes.mid(kNeighbour, 2),
        QByteArray::fromHex("0102030405"));
    const Common::SaveResult result = source->save(twoFields, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::WriteFailed);
    QVERIFY(result.failure.is(Common::GameFailure::SaveCutShort));
    // A window names its key; the command line has none to name.
    const QString inWindow = Common::windowSentenceOf(result.failure);
    for (const QString &word : {cutShortBy, QStringLiteral("could not be put back"),
             QStringLiteral("may hold part of this Save"), QStringLiteral("Reload (F5)")})
        QVERIFY2(inWindow.contains(word), qPrintable(inWindow));
    QVERIFY(!inWindow.contains(QStringLiteral("Nothing was saved")));
    const QString everywhere = Common::sentenceOf(result.failure);
    QVERIFY2(everywhere.contains(QStringLiteral("may hold part of this Save"))
            && !everywhere.contains(QStringLiteral("F5")),
        qPrintable(everywhere));
    QCOMPARE(differences(game->workRam(), before), QList<qsizetype>({0x0A8A, 0x0A8B, 0x0A8C}));
}

void TestRunningGame::anotherGameLoadedMeanwhileIsNotWritten()
{
    QFETCH(Way, way);
    QFETCH(QString, otherGame);
    const std::unique_ptr<FakeGame> game = fakeGame(way);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(game->address());
    QVERIFY(!source->read(sizeOfFields(), Common::ReadFor::Open).failed());
    game->loadAnotherGame(QStringLiteral("other"));
    const QByteArray before = game->workRam();
    const Common::SaveResult result
        = source->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Refused);
    QVERIFY(result.failure.is(Common::GameFailure::OtherGameLoaded));
    const QString inWindow = Common::windowSentenceOf(result.failure);
    QVERIFY2(inWindow.contains(otherGame), qPrintable(inWindow));
    QVERIFY(inWindow.contains(QStringLiteral("Reload (F5)")));
    const QString everywhere = Common::sentenceOf(result.failure);
    QVERIFY2(everywhere.contains(otherGame) && !everywhere.contains(QStringLiteral("F5")),
        qPrintable(everywhere));
    QCOMPARE(game->writes(), 0);
    QCOMPARE(game->workRam(), before);
}

// Each way's faults: the read and the Save say what happened and what to
// do, name where the game is, write nothing and leave the game as it was.
void TestRunningGame::faultsSayWhatToDoAndWriteNothing_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("fault"); // the way's own fake's Fault
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("place"); // %1: the fake's port
    const auto retroArch = [](const char *name, RetroArchFault fault, const QStringList &words) {
        QTest::newRow(name) << Way::RetroArch << static_cast<int>(fault) << words
                            << QStringLiteral("RetroArch at 127.0.0.1:%1");
    };
    const auto bridge = [](const char *name, BridgeFault fault, const QStringList &words) {
        QTest::newRow(name) << Way::Bridge << static_cast<int>(fault) << words
                            << QStringLiteral("127.0.0.1:%1");
    };
    retroArch("silence", RetroArchFault::Silent,
        {"is not answering", "Settings → Network → Network Commands",
            "network_cmd_enable = \"true\""});
    retroArch("a reply from another port", RetroArchFault::OtherPort, {"is not answering"});
    retroArch("no game loaded", RetroArchFault::Contentless, {"has no game loaded"});
    retroArch("a game of another console", RetroArchFault::OtherConsole,
        {"“tetris”", "another console", "game_boy"});
    retroArch("a status no RetroArch gives", RetroArchFault::MalformedStatus,
        {"cannot be trusted", "GET_STATUS RUNNING"});
    retroArch("the wrong address echoed", RetroArchFault::WrongAddress,
        {"cannot be trusted", "another address"});
    retroArch("one byte short", RetroArchFault::OneByteShort,
        {"cannot be trusted", "4 of the 5 bytes asked"});
    retroArch("one byte long", RetroArchFault::OneByteLong,
        {"cannot be trusted", "6 bytes where 5 were asked"});
    retroArch(
        "a byte not hex", RetroArchFault::NonHex, {"cannot be trusted", "not two hex digits"});
    retroArch("a core that lets nobody read", RetroArchFault::NoMemory,
        {"lets no program read", "READ_CORE_MEMORY 7e0a8a 5", "-1 no memory map defined",
            "READ_CORE_RAM a8a 5", "Save a state in RetroArch", "bsnes-mercury"});
    retroArch("a buffer of zeros", RetroArchFault::ZerosBuffer,
        {"nothing but zeros", "Save a state in RetroArch"});
    bridge("a bridge that never answers", BridgeFault::Silent,
        {"did not answer “AppVersion”", "Nothing was written"});
    bridge("no device", BridgeFault::NoDevice,
        {"lists no device", "no game is running behind the bridge", "FXPak Pro"});
    bridge("a read one byte short", BridgeFault::ShortRead,
        {"cannot be trusted", "sent 4 of the 5 bytes asked"});
    bridge("a read one byte long", BridgeFault::LongRead,
        {"cannot be trusted", "sent 6 bytes where 5 were asked"});
    bridge("text where bytes should be", BridgeFault::TextForBytes,
        {"cannot be trusted", "a text where bytes should be"});
    bridge("closed in the middle of a read", BridgeFault::CloseMidRead,
        {"closed the connection", "GetAddress F50A8A 5", "Error in device protocol"});
    bridge(
        "a work RAM of zeros", BridgeFault::Zeros, {"nothing but zeros", "“RetroArch Localhost”"});
    bridge("a device list no bridge gives", BridgeFault::BadResults,
        {"cannot be trusted", "one of its results is no text"});
    bridge("a byte more after a read, in a message of its own", BridgeFault::ExtraBytes,
        {"cannot be trusted", "6 bytes where 5 were asked"});
    bridge("an Info that names no game", BridgeFault::ShortInfo,
        {"cannot be trusted", "names no device kind and game"});
    bridge("a page's address not allowed yet", BridgeFault::Untrusted,
        {"does not trust this page's address", "allow it there, then connect again"});
}

void TestRunningGame::faultsSayWhatToDoAndWriteNothing()
{
    QFETCH(Way, way);
    QFETCH(int, fault);
    QFETCH(QStringList, words);
    QFETCH(QString, place);
    const std::unique_ptr<FakeGame> game = fakeGameWithFault(way, fault);
    const QByteArray before = game->workRam();
    const Common::StateImage state
        = Common::sourceOf(game->address())->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY(state.bytes.isEmpty());
    const Common::SaveResult result
        = Common::sourceOf(game->address())
              ->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Refused);
    for (const QString &message :
        {Common::sentenceOf(state.failure), Common::sentenceOf(result.failure)}) {
        for (const QString &word : words)
            QVERIFY2(message.contains(word), qPrintable(message));
        QVERIFY2(message.contains(place.arg(game->port())), qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("backup")));
    }
    QCOMPARE(game->writes(), 0);
    QCOMPARE(game->workRam(), before);
}

// A game that never answers, and a port where nothing listens, end within
// the bound; the wait runs no event of the thread it waits on: no timer, no
// queued call can start another command in the middle of an exchange (a
// window waits off its thread).
void TestRunningGame::silenceEndsWithinTheBoundAndRunsNoEvent()
{
    QFETCH(Way, way);
    QFETCH(QString, nobody);
    const std::unique_ptr<FakeGame> game = fakeGame(way, Trouble::Silent);
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 none = closed.serverPort();
    closed.close();
    QString nowhere = game->address();
    nowhere.replace(QStringLiteral(":%1").arg(game->port()), QStringLiteral(":%1").arg(none));
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start();
    for (const QString &address : {game->address(), nowhere}) {
        QElapsedTimer took;
        took.start();
        const Common::StateImage state
            = Common::sourceOf(address)->read(sizeOfFields(), Common::ReadFor::Open);
        QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));
        QVERIFY(state.bytes.isEmpty());
        QVERIFY2(Common::sentenceOf(state.failure).contains(address.section(u'/', 2, 2)),
            qPrintable(Common::sentenceOf(state.failure)));
        if (address == nowhere)
            QVERIFY2(Common::sentenceOf(state.failure).contains(nobody),
                qPrintable(Common::sentenceOf(state.failure)));
    }
    QCOMPARE(ticks, 0);
    QCOMPARE(game->writes(), 0);
}

QTEST_GUILESS_MAIN(TestRunningGame)
#include "tst_running_game.moc"
