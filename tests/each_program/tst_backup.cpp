// The backup before the first overwrite, through the real window: the first
// Save over an opened file keeps the file as it was in "<name>.bak" beside it,
// with its permissions, replacing an older backup; later Saves keep that
// backup, and a new Open starts again. Where no backup can be made the window
// asks, No being the default; No saves nothing. (A Save refused for any
// reason makes no backup and asks nothing: with the File commands.)

#include "common/words/failure_words.h"
#include "tests/support/program_under_test.h"

#include "common/core/backup.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

#include <optional>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;

namespace {

const QString kQuestionTitle = QStringLiteral("Save without a backup?");

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveKeepsTheFileAsItWas_data();
    void firstSaveKeepsTheFileAsItWas();
    void noBackupAsks_data();
    void noBackupAsks();

private:
    // Saves as the ordinary user when `asUser`, the question answered
    // `answer`; false when permission bits do not bind for that user.
    bool saveAnswering(bool answer, bool asUser);

    WindowFixture<Program::Window> m_fixture;
};

void TestBackup::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestBackup::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestBackup::cleanup()
{
    m_fixture.window.reset();
    // A folder made read-only by a test is given back, so that it can be removed.
    if (m_fixture.folder)
        setMode(m_fixture.folder->path(), 0755);
    m_fixture.folder.reset();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

bool TestBackup::saveAnswering(bool answer, bool asUser)
{
    std::optional<AsOrdinaryUser> user;
    if (asUser) {
        user.emplace();
        if (!user->binding())
            return false;
    }
    MessageBox::setNextAnswer(answer);
    const Watchdog watchdog("File/Save");
    save(*m_fixture.window);
    return true;
}

void TestBackup::firstSaveKeepsTheFileAsItWas_data()
{
    QTest::addColumn<bool>("sameAgain"); // the same file opened again, or another one
    QTest::addColumn<bool>("olderBackup");
    QTest::newRow("no backup yet, same file opened again") << true << false;
    QTest::newRow("an older backup, same file opened again") << true << true;
    QTest::newRow("another file opened") << false << false;
}

// The first Save backs the file up with its permissions, replacing an older
// backup; the second keeps that backup; after an Open the next Save backs up
// what the file then holds.
void TestBackup::firstSaveKeepsTheFileAsItWas()
{
    QFETCH(bool, sameAgain);
    QFETCH(bool, olderBackup);
    Program::Window &window = *m_fixture.window;

    const QByteArray before = Program::state(10);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), before);
    QVERIFY(setMode(path, 0640));
    const QString backup = m_fixture.folder->filePath(QStringLiteral("slot.zst.bak"));
    QCOMPARE(Common::backupPathOf(path), backup);
    if (olderBackup)
        QVERIFY(writeFile(backup, QByteArrayLiteral("an older backup")));

    open(window, path);
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(QFileInfo::exists(backup), olderBackup);
    Program::edit(window, 11);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(backup), before);
    QCOMPARE(modeOf(backup), asTheSystemKeeps(0640));
    Program::checkSaved(readFile(path), before, 11);

    // A later save of the same opened file keeps the first backup.
    Program::edit(window, 12);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(backup), before);
    const QByteArray secondSaved = readFile(path);
    Program::checkSaved(secondSaved, before, 12);

    // The same file opened again: its next save keeps what it holds now.
    // Another file gets its own backup.
    QString next = path;
    QByteArray nextBefore = secondSaved;
    if (!sameAgain) {
        nextBefore = Program::state(40);
        next = m_fixture.folder->create(QStringLiteral("other.zs1"), nextBefore);
    }
    open(window, next);
    QCOMPARE(window.currentFile(), next);
    Program::edit(window, 31);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(Common::backupPathOf(next)), nextBefore);
    Program::checkSaved(readFile(next), nextBefore, 31);
    // The first file's backup is the one its first Save made, whatever came after.
    if (!sameAgain)
        QCOMPARE(readFile(backup), before);
}

void TestBackup::noBackupAsks_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // or a folder named like the backup
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("reason");
#ifndef Q_OS_WIN // a folder's read-only mark does not stop new files on Windows
    QTest::newRow("read-only folder, No") << true << false << "Permission denied";
    QTest::newRow("read-only folder, Yes") << true << true << "Permission denied";
#endif
    QTest::newRow("a folder named like the backup, No") << false << false << "is in the way";
    QTest::newRow("a folder named like the backup, Yes") << false << true << "is in the way";
}

// No leaves the state byte for byte and its date as they were, the window as
// it was, and asks again at the next Save; Yes saves without a backup and asks
// no more until the next Open. Either way nothing is left beside the state.
void TestBackup::noBackupAsks()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, yes);
    QFETCH(QString, reason);
    Program::Window &window = *m_fixture.window;

    const QByteArray before = Program::state(50);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs2"), before);
    const QString backup = Common::backupPathOf(path);
    if (readOnlyFolder)
        QVERIFY(setMode(m_fixture.folder->path(), 0555));
    else
        QVERIFY(QDir().mkdir(backup));
    const QStringList entriesBefore = entriesOf(m_fixture.folder->path());
    open(window, path);
    QCOMPARE(window.currentFile(), path);
    Program::edit(window, 40);
    const QString shown = Program::shown(window);
    const qint64 modified = modificationTime(path);
    QTest::qWait(20);

    if (!saveAnswering(yes, readOnlyFolder))
        QSKIP("Permission bits do not bind for this user");
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown asked = MessageBox::lastShown();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, kQuestionTitle);
    QVERIFY2(
        asked.text.startsWith(
            QStringLiteral("No backup could be made beside %1 (").arg(Common::quotedPath(path))),
        qPrintable(asked.text));
    QVERIFY2(asked.text.contains(reason), qPrintable(asked.text));
    QVERIFY2(
        asked.text.endsWith(QStringLiteral("). Save without a backup?")), qPrintable(asked.text));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    if (yes) {
        Program::checkSaved(readFile(path), before, 40);
    } else {
        // Nothing saved, nothing changed: the file, its time, the window.
        QCOMPARE(readFile(path), before);
        QCOMPARE(modificationTime(path), modified);
        QCOMPARE(Program::shown(window), shown);
    }
    QCOMPARE(entriesOf(m_fixture.folder->path()), entriesBefore);
    QVERIFY(!QFileInfo(backup).isFile());
    QCOMPARE(QFileInfo(backup).isDir(), !readOnlyFolder);
    if (!readOnlyFolder)
        QVERIFY(entriesOf(backup).isEmpty());
    QCOMPARE(window.currentFile(), path);

    // The next Save: after No it asks again, after Yes it does not.
    Program::edit(window, 50);
    QVERIFY(saveAnswering(false, readOnlyFolder));
    QCOMPARE(MessageBox::shownCount(), yes ? 1 : 2);
    if (yes)
        Program::checkSaved(readFile(path), before, 50);
    else
        QCOMPARE(readFile(path), before);
    QCOMPARE(entriesOf(m_fixture.folder->path()), entriesBefore);

    // A new Open starts again: its first Save asks once more. After No the
    // edit is still unsaved, and the Open asks about it first.
    QCOMPARE(window.hasUnsavedEdits(), !yes);
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Discard);
    open(window, path);
    QCOMPARE(MessageBox::shownCount(), yes ? 1 : 3);
    Program::edit(window, 60);
    QVERIFY(saveAnswering(false, readOnlyFolder));
    QCOMPARE(MessageBox::shownCount(), yes ? 2 : 4);
    QCOMPARE(MessageBox::lastShown().title, kQuestionTitle);
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
