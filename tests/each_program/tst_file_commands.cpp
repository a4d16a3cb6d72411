// File/Open and File/Save through the real window, as both windows have them:
// the menu items and their shortcuts, a cancelled Open, Save with nothing
// open, and their failures. A failure is reported once, names the file and
// its reason; the file and the window stay as they were, the busy pointer is
// gone, and once the cause is gone the same window saves.

#include "tests/support/program_under_test.h"

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveBeforeOpenDoesNothing();
    void cancelledOpenKeepsTheCurrentFile();
    void shortcutsDoWhatTheMenuDoes();
    void openFailures_data();
    void openFailures();
    void saveFailures_data();
    void saveFailures();
    void busyPointerWhileWriting();

private:
    WindowFixture<Program::Window> m_fixture;
};

void TestFileCommands::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestFileCommands::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestFileCommands::cleanup()
{
    m_fixture.tearDown();
    Common::setWriteWrapper({});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Save before any Open: nothing is written and nothing is said.
void TestFileCommands::saveBeforeOpenDoesNothing()
{
    Program::edit(*m_fixture.window, 5);
    save(*m_fixture.window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(m_fixture.window->currentFile(), QString());
    QCOMPARE(entriesOf(m_fixture.folder->path()), QStringList());
}

void TestFileCommands::cancelledOpenKeepsTheCurrentFile()
{
    Program::Window &window = *m_fixture.window;
    const QByteArray firstBefore = Program::state(10);
    const QString first = m_fixture.folder->create(QStringLiteral("first.zs1"), firstBefore);
    const QString second
        = m_fixture.folder->create(QStringLiteral("second.zs2"), Program::state(20));
    open(window, QString());
    QCOMPARE(window.currentFile(), QString());
    open(window, first);
    const QString shown = Program::shown(window);
    open(window, QString());
    QCOMPARE(window.currentFile(), first);
    QCOMPARE(Program::shown(window), shown);
    if (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("10"));

    Program::edit(window, 11);
    save(window);
    Program::checkSaved(readFile(first), firstBefore, 11);
    QCOMPARE(readFile(second), Program::state(20));
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestFileCommands::shortcutsDoWhatTheMenuDoes()
{
    Program::Window &window = *m_fixture.window;
    const QByteArray before = Program::state(30);
    const QString path = m_fixture.folder->create(QStringLiteral("k.zst"), before);
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Common::FileDialog::setNextFileName(path);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.currentFile(), path);
    if (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("30"));

    Program::edit(window, 31);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(MessageBox::shownCount(), 0);
    Program::checkSaved(readFile(path), before, 31);
}

void TestFileCommands::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("folder") << "folder"
                            << "is a folder";
#ifndef Q_OS_WIN // permission bits; Windows's own refusals are tst_common_windows_files'
    // A program that only writes opens the file for writing at once.
    QTest::newRow("no permission")
        << "unreadable"
        << (Program::kShowsTheFile ? QStringLiteral("Could not open")
                                   : QStringLiteral("cannot be opened for writing"));
#endif
    if (Program::kRefusesShortFiles) {
        const qsizetype size = Program::tooShort(Program::state(1)).size();
        QTest::newRow("too short")
            << "short"
            << QStringLiteral("it holds %1 bytes, and at least %2 are needed")
                   .arg(size)
                   .arg(size + 1);
    }
}

// A file that fails to open is reported and does not become the current file;
// the window keeps what it showed and what was typed.
void TestFileCommands::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;
    const QString good = m_fixture.folder->create(QStringLiteral("good.zs0"), Program::state(42));
    open(window, good);
    Program::edit(window, 5);
    save(window);
    const QString shown = Program::shown(window);

    const QString bad = m_fixture.folder->filePath(QStringLiteral("bad.zst"));
    if (kind == "short") {
        QVERIFY(writeFile(bad, Program::tooShort(Program::state(1))));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(bad));
    } else if (kind == "unreadable") {
        QVERIFY(writeFile(bad, Program::state(1)));
        QVERIFY(setMode(bad, 0));
    }
    {
        AsOrdinaryUser user;
        if (kind == "unreadable" && !user.binding())
            QSKIP("Permission bits do not bind for this user");
        open(window, bad);
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown warned = MessageBox::lastShown();
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QCOMPARE(warned.title, QStringLiteral("Could not open the saved state"));
    QVERIFY2(warned.text.contains(says), qPrintable(warned.text));
    QVERIFY2(warned.text.contains(QDir::toNativeSeparators(bad)), qPrintable(warned.text));
    QCOMPARE(window.currentFile(), good);
    QCOMPARE(Program::shown(window), shown);
    QCOMPARE(QFileInfo(bad).isDir(), kind == "folder");
    QCOMPARE(QFileInfo::exists(bad), kind != "missing");
}

void TestFileCommands::saveFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refused"); // a row of Program::refusedValues(), or -1
    QTest::addColumn<QString>("says");
    // Every cause a save can fail for is the core's (its table of outcomes):
    // here one failure of the file, and the values each window refuses.
    QTest::newRow("write fails part-way") << "write" << -1 << "No space left on the test device";
    const QList<RefusedValue> values = Program::refusedValues();
    for (int i = 0; i < values.size(); ++i)
        QTest::newRow(values.at(i).tag) << "value" << i << QString::fromUtf8(values.at(i).says);
}

// A failed save is reported once, with the path and the reason; the file and
// the window stay as they were, the pointer is restored, and the next save
// works.
void TestFileCommands::saveFailures()
{
    QFETCH(QString, kind);
    QFETCH(int, refused);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;

    const QByteArray before = Program::state(50);
    const QString path = m_fixture.folder->create(QStringLiteral("game.zs5"), before);
    open(window, path);
    QCOMPARE(window.currentFile(), path);
    Program::useTheWindow(window);
    Program::edit(window, 77);

    if (kind == "write") {
        Common::setWriteWrapper(
            [](QIODevice &file) { return std::make_unique<FailDevice>(&file, 4096); });
    } else {
        const RefusedValue value = Program::refusedValues().at(refused);
        Program::type(window, value.box, value.typed);
    }
    const QString shown = Program::shown(window);

    save(window);

    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown warned = MessageBox::lastShown();
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QCOMPARE(warned.title, QStringLiteral("Could not save the saved state"));
    QVERIFY2(warned.text.contains(says), qPrintable(warned.text));
    QCOMPARE(warned.text.count(says), 1);
    if (kind != "value")
        QVERIFY2(warned.text.contains(QDir::toNativeSeparators(path)), qPrintable(warned.text));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    QCOMPARE(readFile(path), before);
    // A refused value comes before the backup, and asks nothing about it; a
    // write that fails part-way comes after it, and the backup stays, holding
    // the file as it still is.
    const bool backedUp = kind == "write";
    QCOMPARE(entriesOf(m_fixture.folder->path()).size(), backedUp ? 2 : 1);
    QCOMPARE(QFileInfo::exists(Common::backupPathOf(path)), backedUp);
    if (backedUp)
        QCOMPARE(readFile(Common::backupPathOf(path)), before);
    // The window keeps what the user typed and stays usable.
    QCOMPARE(Program::shown(window), shown);
    QCOMPARE(window.currentFile(), path);
    QVERIFY(window.isEnabled());

    // Once the cause is gone the same window saves, and backs up the file as
    // it then is.
    Common::setWriteWrapper({});
    if (kind == "value") {
        const RefusedValue value = Program::refusedValues().at(refused);
        Program::type(window, value.box, value.mended);
    }
    const QByteArray whole = Program::state(50);
    QVERIFY(writeFile(path, whole));
    save(window);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(readFile(Common::backupPathOf(path)), whole);
    Program::checkSaved(readFile(path), whole, 77);
}

// The busy pointer shows while Save writes the file and is gone before anything else.
void TestFileCommands::busyPointerWhileWriting()
{
    Program::Window &window = *m_fixture.window;
    const QByteArray before = Program::state(70);
    const QString path = m_fixture.folder->create(QStringLiteral("game.zs9"), before);
    open(window, path);
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    Program::edit(window, 71);

    Qt::CursorShape during = Qt::ArrowCursor;
    Common::setWriteWrapper([&during](QIODevice &file) {
        const QCursor *cursor = QApplication::overrideCursor();
        during = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
        return std::make_unique<FailDevice>(&file, 1 << 20);
    });
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(during, Qt::WaitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    Program::checkSaved(readFile(path), before, 71);
}

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
