// Edits not yet saved, through the real window: the title's mark, and the
// question before Exit, closing or another Open would lose them; a Save that
// fails while closing keeps the window; a file named on the command line.

#include "tests/support/program_under_test.h"

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/editor_main.h"
#include "common/widgets/unsaved_edits.h"

#include <QTest>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;
using Choice = MessageBox::SaveChoice;

// Each test gets a fresh window and folder of files from m_fixture: init sets them up before every
// test function, and cleanup tears them down after it, even when the test fails.
class TestUnsavedEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void nothingOpenEndsAtOnce();
    void failedSaveWhileClosingKeepsTheWindow_data();
    void failedSaveWhileClosingKeepsTheWindow();
    void fileOnTheCommandLine_data();
    void fileOnTheCommandLine();

private:
    // Leaves the open file in one of three ways (the Exit menu item, closing the window, or
    // opening other), so every row meets the same question on the same edits.
    void leave(Leave how, const QString &other);

    // Set up anew by init and torn down by cleanup; its window and folder are only valid between
    // those two calls.
    WindowFixture<Program::Window> m_fixture;
};

void TestUnsavedEdits::initTestCase()
{
    // Runs once before any test function, for the whole class.
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestUnsavedEdits::init()
{
    // A fixture that cannot be set up fails the test function before its body runs.
    QVERIFY(m_fixture.setUp());
}

void TestUnsavedEdits::cleanup()
{
    m_fixture.tearDown();
}

void TestUnsavedEdits::leave(Leave how, const QString &other)
{
    switch (how) {
    case Leave::Exit:
        // Exit goes through the menu's action, found by its object name, as a user's click would.
        trigger(*m_fixture.window, "mnuFileExit");
        return;
    case Leave::Close:
        m_fixture.window->close();
        return;
    case Leave::Open:
        // Opening another file is the one way of leaving that keeps the window shown.
        open(*m_fixture.window, other);
        return;
    }
}

void TestUnsavedEdits::leaving_data()
{
    // Each row names an edit (0 for none), a way of leaving and the answer given to the question.
    addLeavingRows(Program::edits());
}

void TestUnsavedEdits::leaving()
{
    QFETCH(int, edit);
    QFETCH(Leave, how);
    QFETCH(Choice, answer);
    Program::Window &window = *m_fixture.window;
    // Two different states, so after Open the test can tell whose values the window shows: "77" is
    // the other file's.
    const QByteArray original = Program::state(42);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), original);
    const QString other = m_fixture.folder->create(QStringLiteral("other.zst"), Program::state(77));
    open(window, path);
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(window.windowTitle(), Program::title());
    QVERIFY(!window.isWindowModified());

    // Row 0 makes no edit, which checks that leaving an unedited file never asks.
    if (edit != 0)
        Program::makeEdit(window, edit);
    const bool edited = edit != 0;
    QCOMPARE(window.hasUnsavedEdits(), edited);
    QCOMPARE(window.isWindowModified(), edited);
    // The "[*]" in the title is where Qt shows its modified mark, so it is present exactly when
    // there are edits.
    QCOMPARE(
        window.windowTitle(), edited ? Program::title() + QStringLiteral("[*]") : Program::title());
    // Kept for comparison after Cancel, and after an Open that keeps the earlier choices.
    const QString shown = Program::shown(window);

    // Clears the record of earlier message boxes, so the counts below start at zero, and queues
    // the answer the question will get without a user.
    MessageBox::forgetShown();
    MessageBox::setNextSaveChoice(answer);
    leave(how, other);

    if (!edited) {
        QCOMPARE(MessageBox::shownCount(), 0);
        // Without edits, Exit and Close end the window at once, while Open leaves it shown; the
        // file on disk is never touched.
        QCOMPARE(window.isVisible(), how == Leave::Open);
        QCOMPARE(readFile(path), original);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown asked = MessageBox::lastShown();
    QCOMPARE(asked.title, Common::UnsavedEdits::questionTitle());
    // The question, then a blank line and what changed, a line a field.
    const QStringList lines = asked.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(),
        how == Leave::Open
            ? QStringLiteral("Save the changes to “slot.zst” before opening another saved state?")
            : QStringLiteral("Save the changes to “slot.zst” before closing?"));
    // The size check comes first, so lines[1] and lines[2] are only read when they exist.
    QVERIFY2(lines.size() >= 3 && lines[1].isEmpty() && lines[2].contains(QStringLiteral(" → ")),
        qPrintable(asked.text));

    const bool written = answer == Choice::Save;
    // The file changes only when Save was chosen; Discard and Cancel leave its bytes as they were.
    QCOMPARE(readFile(path) != original, written);
    if (written)
        Program::checkEditSaved(readFile(path), edit);
    // Cancel keeps the window open whatever the way of leaving; Save and Discard close it unless
    // leaving was by Open.
    QCOMPARE(window.isVisible(), answer == Choice::Cancel || how == Leave::Open);
    if (answer == Choice::Cancel) {
        // Every value is still there, still unsaved, and the file is still current.
        QCOMPARE(Program::shown(window), shown);
        QVERIFY(window.hasUnsavedEdits());
        QCOMPARE(window.currentFile(), path);
    } else if (how == Leave::Open) {
        QCOMPARE(window.currentFile(), other);
        // A window that shows the file shows the other's; the others keep their choices.
        if (Program::kShowsTheFile)
            QCOMPARE(Program::shownMark(window), QStringLiteral("77"));
        else
            QCOMPARE(Program::shown(window), shown);
        QVERIFY(!window.hasUnsavedEdits());
        QCOMPARE(window.windowTitle(), Program::title());
    } else if (written) {
        QVERIFY(!window.hasUnsavedEdits());
    }
}

void TestUnsavedEdits::nothingOpenEndsAtOnce()
{
    Program::Window &window = *m_fixture.window;
    // With no file open, an edit does not count as unsaved: nothing shows the mark, and Exit needs
    // no question.
    Program::makeEdit(window, Program::edits().constFirst().second);
    QVERIFY(!window.hasUnsavedEdits());
    QCOMPARE(window.windowTitle(), Program::title());
    trigger(window, "mnuFileExit");
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(!window.isVisible());
}

void TestUnsavedEdits::failedSaveWhileClosingKeepsTheWindow_data()
{
    QTest::addColumn<int>("refused"); // a row of Program::refusedValues(), or -1
    QTest::newRow("the file is gone") << -1;
    const QList<RefusedValue> values = Program::refusedValues();
    for (int i = 0; i < values.size(); ++i)
        QTest::newRow(values.at(i).tag) << i;
}

void TestUnsavedEdits::failedSaveWhileClosingKeepsTheWindow()
{
    QFETCH(int, refused);
    Program::Window &window = *m_fixture.window;
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), Program::state(42));
    open(window, path);
    Program::edit(window, 7);
    // Save is made to fail in one of two ways: the file is removed under the window, or a box is
    // given a value the program refuses.
    if (refused < 0) {
        QVERIFY(QFile::remove(path));
    } else {
        const RefusedValue value = Program::refusedValues().at(refused);
        Program::type(window, value.box, value.typed);
    }

    MessageBox::forgetShown();
    MessageBox::setNextSaveChoice(Choice::Save);
    trigger(window, "mnuFileExit");
    // Two boxes, in order: the question answered with Save, then the failure that keeps the window
    // and its edits.
    QCOMPARE(MessageBox::shownCount(), 2); // the question, then why Save failed
    QCOMPARE(MessageBox::lastShown().title, "Could not save the saved state");
    QVERIFY(window.isVisible());
    QVERIFY(window.hasUnsavedEdits());
}

void TestUnsavedEdits::fileOnTheCommandLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says"); // empty: the file opens
    QTest::newRow("a saved state") << "state" << QString();
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
    // A program that shows the file's values needs them all to open it.
    QTest::newRow("a file too short")
        << "short" << (Program::kRefusesShortFiles ? QStringLiteral("too short") : QString());
}

// A file named on the command line opens once the window shows, as File/Open
// would: the file current, or its refusal over an empty window.
void TestUnsavedEdits::fileOnTheCommandLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;
    // The folder keeps a state file's extension, so only its being a folder can refuse it; a
    // "short" file is 100 zero bytes.
    const QString path = kind == "folder"
        ? m_fixture.folder->folder(QStringLiteral("saves.zst"))
        : m_fixture.folder->create(QStringLiteral("slot.zst"),
            kind == "state" ? Program::state(42) : QByteArray(100, '\0'));
    const QString shown = Program::shown(window);
    Common::openAtStart(window, path);
    // Opening waits until the window shows, so the test polls until either a message box or a
    // current file appears.
    QTRY_VERIFY(MessageBox::shownCount() > 0 || !window.currentFile().isEmpty());
    if (says.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(window.currentFile(), path);
        if (Program::kShowsTheFile && kind == "state")
            QCOMPARE(Program::shownMark(window), QStringLiteral("42"));
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QVERIFY2(MessageBox::lastShown().text.contains(says), qPrintable(MessageBox::lastShown().text));
    // A refused file leaves the window as it was: the same values, and no current file.
    QCOMPARE(Program::shown(window), shown);
    QVERIFY(window.currentFile().isEmpty());
}

QTEST_MAIN(TestUnsavedEdits)
#include "tst_unsaved_edits.moc"
