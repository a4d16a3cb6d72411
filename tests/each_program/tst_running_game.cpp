// A running game through the real window, reached through RetroArch's port
// (a fake RetroArch) and, where the table says so, through a usb2snes bridge
// (a fake bridge): File → Connect to a Running Game… shows it, the title
// names it, Save writes the user's edit and nothing else into it, Reload
// reads it again, and every failure of either way is a warning that leaves
// the game as it was. What only a bridge does is tst_bridge_game's.

#include "tests/support/program_under_test.h"

#include "common/live/retroarch_link.h"
#include "common/live/usb2snes_link.h"
#include "common/test_support/fake_games.h"
#include "common/test_support/game_fields.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/game_dialog.h"

#include <QAction>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Fault = FakeRetroArch::Fault;
using BridgeFault = FakeBridge::Fault;
using Behind = FakeBridge::Behind;
namespace MessageBox = Common::MessageBox;

// This registers the kind of device behind a bridge, so it can serve as a data column.
Q_DECLARE_METATYPE(TestSupport::FakeBridge::Behind)

class TestRunningGame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectShowsTheGame();
    void saveWritesWhatAFileSaveWrites_data();
    void saveWritesWhatAFileSaveWrites();
    void reloadReadsTheGameAgain();
    void failuresWarnAndWriteNothing_data();
    void failuresWarnAndWriteNothing();
    void aWriteThatDoesNotTakeKeepsTheEdit();
    void anotherGameLoadedMeanwhileIsNotWritten();
    void leavingAsksAboutTheGame();
    void openAFileAfterTheGame();
    void commandsWaitForTheGame();
    void theGamesNameIsPlainText();

private:
    void connectTo(const FakeGame &game);

    WindowFixture<Program::Window> m_fixture;
};

void TestRunningGame::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    WindowFixture<Program::Window>::setUpTestCase();
    // The link waits are shortened for the tests. commandsWaitForTheGame raises RetroArch's wait
    // and puts it back to this same 150 ms at its end.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
    Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
}

void TestRunningGame::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestRunningGame::cleanup()
{
    m_fixture.tearDown();
}

// The game's address is queued as the Connect dialog's answer, then Connect is triggered. A
// failing QVERIFY here only returns from connectTo; the calling test goes on and fails on its own
// checks.
void TestRunningGame::connectTo(const FakeGame &game)
{
    Common::GameDialog::setNextAddress(game.address());
    trigger(*m_fixture.window, "mnuFileConnect");
    QVERIFY(answered(*m_fixture.window));
}

void TestRunningGame::connectShowsTheGame()
{
    const FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    QCOMPARE(MessageBox::shownCount(), 0);
    // The current file is the game's address, not a path. Later tests use this to tell a connected
    // game from an opened file.
    QCOMPARE(window.currentFile(), game.address());
    QCOMPARE(window.windowTitle(), Program::title() + QStringLiteral(" - t in RetroArch"));
    QVERIFY(!window.hasUnsavedEdits());
    // This check only runs for programs whose window shows the value; for the others it is
    // skipped.
    if constexpr (Program::kShowsTheFile) {
        // The pattern's gold, 13946310, shown at the box's clamp.
        QCOMPARE(Program::shownMark(window), QStringLiteral("9999999"));
    }
    // Connecting only reads: the fake counts no write.
    QCOMPARE(game.writes(), 0);
}

void TestRunningGame::saveWritesWhatAFileSaveWrites_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Behind>("behind"); // behind a bridge
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("title");
    // Each row names the way, the device behind a bridge, the value to enter and the start of the
    // expected title. A bridge's title ends with its address, and only the start of the title is
    // compared, so the port that follows it is not checked.
    QTest::newRow("RetroArch's port, 7")
        << Way::RetroArch << Behind::RetroArch << 7 << " - t in RetroArch";
    QTest::newRow("a usb2snes bridge, 7")
        << Way::Bridge << Behind::RetroArch << 7
        << " - test-program on RetroArch Localhost via 127.0.0.1:";
    QTest::newRow("a usb2snes bridge, 3")
        << Way::Bridge << Behind::RetroArch << 3
        << " - test-program on RetroArch Localhost via 127.0.0.1:";
    QTest::newRow("a console behind SNI, 9")
        << Way::Bridge << Behind::SniConsole << 9
        << " - /roms/test-program.sfc on SD2SNES COM3 via 127.0.0.1:";
}

// A Save writes into the game what the same edit writes into a file of the
// same work RAM, byte for byte, whichever way it is reached; a field the
// game changed meanwhile and the Save leaves as it was shown stays the game's.
void TestRunningGame::saveWritesWhatAFileSaveWrites()
{
    QFETCH(Way, way);
    QFETCH(Behind, behind);
    QFETCH(int, value);
    QFETCH(QString, title);
    const std::unique_ptr<FakeGame> game = fakeGame(way, Trouble::None, behind);
    // A value its box shows as it is (the pattern's gold lies above its clamp).
    game->poke(Program::kUntouchedOffset - kRamAt, QByteArray::fromHex("341200"));
    // This is the work RAM as the window reads it on connecting. Later it becomes both the file's
    // content and the base for the comparison.
    const QByteArray shown = game->workRam();
    connectTo(*game);
    Program::Window &window = *m_fixture.window;
    Program::edit(window, value);
    QVERIFY(window.hasUnsavedEdits());
    // These bytes differ from the ones shown. A Save that wrote back every shown field would
    // overwrite them, and the comparison at the end would catch that.
    game->poke(Program::kUntouchedOffset - kRamAt, QByteArray::fromHex("0102"));
    save(window);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(!window.hasUnsavedEdits());
    QVERIFY2(window.windowTitle().startsWith(Program::title() + title),
        qPrintable(window.windowTitle()));
    const QByteArray inGame = game->workRam();
    Program::checkSaved(imageOf(inGame), imageOf(shown), value);

    // The same shown RAM, written out as a state file, gets the same edit and a file Save. This
    // gives the bytes a file Save produces.
    const QString file = m_fixture.folder->create(
        QStringLiteral("same.zs1"), TestSupport::Emulators::zsnesState(shown));
    open(window, file);
    Program::edit(window, value);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    // The file's work RAM is read from kRamAt onward. The two bytes the game changed are put into
    // the expected copy, since the file never saw that change.
    QByteArray expected = readFile(file).mid(kRamAt, shown.size());
    expected.replace(Program::kUntouchedOffset - kRamAt, 2, QByteArray::fromHex("0102"));
    QCOMPARE(differences(inGame, expected), QList<qsizetype>());
}

void TestRunningGame::reloadReadsTheGameAgain()
{
    FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    // Gold 4660 (0x001234), as the game might have it now.
    game.poke(0x0A8A, QByteArray::fromHex("341200"));
    // F5 is Reload's shortcut, sent here to the window itself.
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::shownCount(), 0);
    if constexpr (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("4660"));
    // Exactly two status queries are expected, one for the connect and one for the reload. This
    // shows Reload asked the game again instead of reusing the first read.
    QVERIFY(game.commands().count("GET_STATUS") == 2);
}

void TestRunningGame::failuresWarnAndWriteNothing_data()
{
    QTest::addColumn<Way>("way");
    // The fault is an int, so faults of both fakes' enums fit into one column. The two lambdas
    // below cast each fault to it.
    QTest::addColumn<int>("fault"); // the way's own fake's Fault
    QTest::addColumn<QString>("words");
    const auto retroArch = [](const char *name, Fault fault, const char *words) {
        QTest::newRow(name) << Way::RetroArch << static_cast<int>(fault) << QString(words);
    };
    const auto bridge = [](const char *name, BridgeFault fault, const char *words) {
        QTest::newRow(name) << Way::Bridge << static_cast<int>(fault) << QString(words);
    };
    // Each row names the failure, the fault the fake plays and words the warning must contain.
    retroArch("RetroArch not answering", Fault::Silent, "Network Commands");
    retroArch("no game loaded", Fault::Contentless, "has no game loaded");
    retroArch("another console", Fault::OtherConsole, "another console");
    retroArch("a core that lets nobody read", Fault::NoMemory, "lets no program read");
    retroArch("a buffer of zeros", Fault::ZerosBuffer, "nothing but zeros");
    retroArch("a reply one byte short", Fault::OneByteShort, "cannot be trusted");
    bridge("a bridge that never answers", BridgeFault::Silent, "did not answer");
    bridge("no device", BridgeFault::NoDevice, "no game is running behind the bridge");
    bridge("a read one byte short", BridgeFault::ShortRead, "cannot be trusted");
    bridge("text where bytes should be", BridgeFault::TextForBytes, "cannot be trusted");
    bridge("closed in the middle", BridgeFault::CloseMidRead, "closed the connection");
    bridge("a work RAM of zeros", BridgeFault::Zeros, "nothing but zeros");
}

void TestRunningGame::failuresWarnAndWriteNothing()
{
    QFETCH(Way, way);
    QFETCH(int, fault);
    QFETCH(QString, words);
    const std::unique_ptr<FakeGame> made = fakeGameWithFault(way, fault);
    const FakeGame &game = *made;
    const QByteArray before = game.workRam();
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    // Exactly one warning is expected, titled as an Open failure, because connecting is how the
    // window opens a game.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, MessageBox::titleOf(MessageBox::FileCommand::Open));
    QVERIFY2(
        MessageBox::lastShown().text.contains(words), qPrintable(MessageBox::lastShown().text));
    QVERIFY(!MessageBox::lastShown().text.contains(QStringLiteral("backup")));
    // The window must be as it was before the attempt: no current file, the bare title, and the
    // window and its central widget enabled.
    QCOMPARE(window.currentFile(), QString());
    QCOMPARE(window.windowTitle(), Program::title());
    QVERIFY(window.isEnabled());
    QVERIFY(window.centralWidget()->isEnabled());
    // There must be neither a write counted by the fake nor a changed byte in its work RAM.
    QCOMPARE(game.writes(), 0);
    QCOMPARE(game.workRam(), before);
}

void TestRunningGame::aWriteThatDoesNotTakeKeepsTheEdit()
{
    // With this fault the Save must warn under Save's title and leave the edit unsaved.
    const FakeRetroArch game(Fault::WriteNotTaken);
    const QByteArray before = game.workRam();
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    Program::edit(window, 9);
    save(window);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::lastShown().title, MessageBox::titleOf(MessageBox::FileCommand::Save));
    QVERIFY2(MessageBox::lastShown().text.contains(QStringLiteral("did not take the write")),
        qPrintable(MessageBox::lastShown().text));
    QVERIFY(!MessageBox::lastShown().text.contains(QStringLiteral("backup")));
    QVERIFY(window.hasUnsavedEdits());
    QCOMPARE(game.workRam(), before);
}

void TestRunningGame::anotherGameLoadedMeanwhileIsNotWritten()
{
    FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    Program::edit(window, 9);
    // The game is swapped after the edit, so the Save meets a different game from the one it read.
    // The snapshot is taken after the swap, so it is the other game's RAM that must stay
    // unchanged.
    game.loadAnotherGame(QStringLiteral("other"));
    const QByteArray before = game.workRam();
    save(window);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::lastShown().title, MessageBox::titleOf(MessageBox::FileCommand::Save));
    QVERIFY2(MessageBox::lastShown().text.contains(QStringLiteral("not the game whose values")),
        qPrintable(MessageBox::lastShown().text));
    QVERIFY(window.hasUnsavedEdits());
    QCOMPARE(game.writes(), 0);
    QCOMPARE(game.workRam(), before);
}

void TestRunningGame::leavingAsksAboutTheGame()
{
    const FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    Program::edit(window, 5);
    // Cancel answers Reload's question, so the edit survives. Save is queued next, as the answer
    // to the close question.
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Cancel);
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(MessageBox::lastShown().text.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Save the changes to “t in RetroArch” before reading it again?"));
    QVERIFY(window.hasUnsavedEdits());
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Save);
    // The window closes once the game has taken the save.
    QVERIFY(!window.close());
    QCOMPARE(MessageBox::lastShown().text.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Save the changes to “t in RetroArch” before closing?"));
    QVERIFY(answered(window));
    QVERIFY(!window.hasUnsavedEdits());
    QVERIFY(!window.isVisible());
    // At least one write is expected, not exactly one, because a single Save may send more than
    // one write command.
    QVERIFY(game.writes() >= 1);
}

void TestRunningGame::openAFileAfterTheGame()
{
    const FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    // Opening a file replaces the game. The title goes back to the bare program title, with no
    // name after it.
    const QString file = m_fixture.folder->create(QStringLiteral("slot.zst"), Program::state(3));
    open(window, file);
    QCOMPARE(window.currentFile(), file);
    QCOMPARE(window.windowTitle(), Program::title());
    QCOMPARE(MessageBox::shownCount(), 0);
}

// While RetroArch takes 0.8 s to answer each write, the window's commands
// are disabled and refused in words: a second and third Save, an Open and a
// drop neither interleave with the Save nor write a field twice.
void TestRunningGame::commandsWaitForTheGame()
{
    // RetroArch's wait is raised above the fake's 800 ms write delay, then put back to 150 ms at
    // the end.
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(1000));
    FakeRetroArch game;
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    const QString file = m_fixture.folder->create(QStringLiteral("slot.zst"), Program::state(3));
    Program::edit(window, 7);
    // The delay is set after connecting, so only the Save's writes are slowed.
    game.setWriteDelay(std::chrono::milliseconds(800));
    save(window);
    // Right after save() returns, the first write is still pending. The window reports waiting,
    // the central widget and the file commands are disabled, the status bar names the port and the
    // cursor is busy.
    QVERIFY(window.isWaiting());
    QVERIFY(!window.centralWidget()->isEnabled());
    QVERIFY(!child<QAction>(window, QStringLiteral("mnuFileSave"))->isEnabled());
    QVERIFY(!child<QAction>(window, QStringLiteral("mnuFileOpen"))->isEnabled());
    QCOMPARE(window.statusBar()->currentMessage(),
        QStringLiteral("Waiting for RetroArch at 127.0.0.1:%1…").arg(game.port()));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // A short pause, so the second Save arrives while the first write is still held back.
    QTest::qWait(100);
    save(window);
    // A third Save, called directly, returns Waiting: it is refused, not queued.
    QCOMPARE(window.saveTo(window.currentFile()), Common::EditorWindow::WindowSaveOutcome::Waiting);
    QVERIFY(
        window.statusBar()->currentMessage().contains(QStringLiteral("Nothing else was started")));
    // Open, a drag enter with a drop of the same file, and a close are each refused. The
    // currentFile check further on shows the drop changed nothing.
    QVERIFY(!window.openChosenFile(file));
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
    QVERIFY(!window.close());

    // The rest of the writes (Vessivar writes the values shown clamped too)
    // without the delay, so that the test ends soon.
    game.setWriteDelay(std::chrono::milliseconds(0));
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(window.currentFile(), game.address());
    QVERIFY(!window.hasUnsavedEdits());
    QList<QByteArray> writes;
    // Every WRITE_ command is collected. A repeated one would mean a field was written twice by
    // overlapping Saves.
    for (const QByteArray &command : game.commands()) {
        if (command.startsWith("WRITE_")) {
            QVERIFY2(!writes.contains(command), command.constData());
            writes << command;
        }
    }
    QVERIFY(!writes.isEmpty());
    // Usable again: its commands, its boxes, its pointer.
    QVERIFY(window.centralWidget()->isEnabled());
    QVERIFY(child<QAction>(window, QStringLiteral("mnuFileSave"))->isEnabled());
    // No override cursor is left, so the busy cursor was removed, not stacked.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(window.isVisible());
    // The Open that was refused while waiting now works.
    open(window, file);
    QCOMPARE(window.currentFile(), file);
    Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
}

// A name RetroArch gives with a new line, an escape and markup reaches the
// title as plain text, its control characters replaced.
void TestRunningGame::theGamesNameIsPlainText()
{
    FakeRetroArch game;
    game.loadAnotherStatus("GET_STATUS PLAYING super_nes,<b>t</b>\n\x1b[2J,crc32=50f476dc\n");
    connectTo(game);
    Program::Window &window = *m_fixture.window;
    QCOMPARE(MessageBox::shownCount(), 0);
    // Markup stays as written, while the new line and the escape character each become U+FFFD, the
    // replacement character.
    QCOMPARE(window.windowTitle(),
        Program::title() + QStringLiteral(" - <b>t</b>\uFFFD\uFFFD[2J in RetroArch"));
}

QTEST_MAIN(TestRunningGame)
#include "tst_running_game.moc"
