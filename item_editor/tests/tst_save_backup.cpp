// The backup before the first overwrite, through the real window: the first Save over an
// opened file keeps the file as it was in "<name>.bak" beside it, later Saves keep that
// backup, and a new Open starts again. Where no backup can be made the window asks, No
// being the default; No saves nothing. A Save refused for any reason makes no backup and
// asks nothing.

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/test_support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "item_editor/core/item_lists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

#include <optional>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using Ombrith::ItemWindow;

namespace {

const QString kQuestionTitle = QStringLiteral("Save without a backup?");

// The files and folders in a folder, by name.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestSaveBackup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveKeepsTheFileAsItWas_data();
    void firstSaveKeepsTheFileAsItWas();
    void noBackupAsks_data();
    void noBackupAsks();
    void refusedSaveMakesNoBackup_data();
    void refusedSaveMakesNoBackup();
    void saveWithNothingToChangeMakesNoBackup();

private:
    void choose(int box, int index);

    TestSupport::WindowFixture<ItemWindow> m_fixture;
};

void TestSaveBackup::initTestCase()
{
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestSaveBackup::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestSaveBackup::cleanup()
{
    m_fixture.window.reset();
    // A folder made read-only by a test is given back, so that it can be removed.
    setMode(m_fixture.folder->path(), 0755);
    m_fixture.folder.reset();
    Common::setWriteWrapper({});
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestSaveBackup::choose(int box, int index)
{
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_%1").arg(box))
        ->setCurrentIndex(index);
}

void TestSaveBackup::firstSaveKeepsTheFileAsItWas_data()
{
    QTest::addColumn<QString>("openAgain"); // "same": the same file, "other": another one
    QTest::addColumn<bool>("olderBackup");
    QTest::newRow("no backup yet, same file opened again") << QStringLiteral("same") << false;
    QTest::newRow("an older backup, same file opened again") << QStringLiteral("same") << true;
    QTest::newRow("another file opened") << QStringLiteral("other") << false;
}

// The first Save backs the file up with its permissions, replacing an older backup; the
// second keeps that backup; after an Open the next Save backs up again.
void TestSaveBackup::firstSaveKeepsTheFileAsItWas()
{
    QFETCH(QString, openAgain);
    QFETCH(bool, olderBackup);

    const QByteArray before = patternImage(7000);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), before);
    QVERIFY(setMode(path, 0640));
    const QString backup = m_fixture.folder->filePath(QStringLiteral("slot.zst.bak"));
    QCOMPARE(Common::backupPathOf(path), backup);
    if (olderBackup)
        QVERIFY(writeFile(backup, QByteArrayLiteral("an older backup")));

    open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);
    choose(0, 10);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(readFile(backup), before);
    QCOMPARE(modeOf(backup), mode_t(0640));
    const QByteArray firstSaved = readFile(path);
    QCOMPARE(slotOf(firstSaved, 0), qMakePair(11, 196));

    choose(1, 20);
    save(*m_fixture.window);
    QCOMPARE(readFile(backup), before);
    const QByteArray secondSaved = readFile(path);
    QCOMPARE(slotOf(secondSaved, 1), qMakePair(21, 196));

    QString next = path;
    QByteArray nextBefore = secondSaved;
    if (openAgain == QLatin1String("other")) {
        nextBefore = patternImage(6500);
        next = m_fixture.folder->create(QStringLiteral("other.zs1"), nextBefore);
    }
    open(*m_fixture.window, next);
    QCOMPARE(m_fixture.window->currentFile(), next);
    choose(2, 30);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(readFile(Common::backupPathOf(next)), nextBefore);
    QCOMPARE(slotOf(readFile(next), 2), qMakePair(31, 196));
    // The first file's backup is the one its first Save made, whatever came after.
    if (openAgain == QLatin1String("other"))
        QCOMPARE(readFile(backup), before);
}

void TestSaveBackup::noBackupAsks_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder, No")
        << QStringLiteral("read-only folder") << false << QStringLiteral("Permission denied");
    QTest::newRow("read-only folder, Yes")
        << QStringLiteral("read-only folder") << true << QStringLiteral("Permission denied");
    QTest::newRow("a folder named like the backup, No")
        << QStringLiteral("backup folder") << false << QStringLiteral("is in the way");
    QTest::newRow("a folder named like the backup, Yes")
        << QStringLiteral("backup folder") << true << QStringLiteral("is in the way");
}

// No leaves the state byte for byte and its date as they were, and asks again at the next
// Save; Yes saves without a backup and asks no more until the next Open. Either way
// nothing is left beside the state.
void TestSaveBackup::noBackupAsks()
{
    QFETCH(QString, cause);
    QFETCH(bool, yes);
    QFETCH(QString, reason);

    const QByteArray before = patternImage(7000);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs2"), before);
    const QString backup = Common::backupPathOf(path);
    const bool readOnlyFolder = cause == QLatin1String("read-only folder");
    if (readOnlyFolder)
        QVERIFY(setMode(m_fixture.folder->path(), 0555));
    else
        QVERIFY(QDir().mkdir(backup));
    const QStringList entriesBefore = entriesOf(m_fixture.folder->path());
    open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);
    choose(3, 40);
    const qint64 modified = modificationTime(path);
    QTest::qWait(20);

    const auto saveAnswering = [&](bool answer) {
        std::optional<AsOrdinaryUser> user;
        if (readOnlyFolder) {
            user.emplace();
            if (!user->binding())
                return false;
        }
        Common::MessageBox::setNextAnswer(answer);
        const Watchdog watchdog("File/Save without a backup");
        save(*m_fixture.window);
        return true;
    };
    if (!saveAnswering(yes))
        QSKIP("Permission bits do not bind for this user");

    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Question);
    QCOMPARE(shown.title, kQuestionTitle);
    QVERIFY2(
        shown.text.startsWith(
            QStringLiteral("No backup could be made beside %1 (").arg(Common::quotedPath(path))),
        qPrintable(shown.text));
    QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
    QVERIFY2(
        shown.text.endsWith(QStringLiteral("). Save without a backup?")), qPrintable(shown.text));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    if (yes) {
        QCOMPARE(slotOf(readFile(path), 3), qMakePair(41, 196));
        QCOMPARE(outsideTable(readFile(path)), outsideTable(before));
    } else {
        QCOMPARE(readFile(path), before);
        QCOMPARE(modificationTime(path), modified);
    }
    QCOMPARE(entriesOf(m_fixture.folder->path()), entriesBefore);
    QCOMPARE(QFileInfo(backup).isDir(), !readOnlyFolder);
    if (!readOnlyFolder)
        QVERIFY(entriesOf(backup).isEmpty());
    QCOMPARE(m_fixture.window->currentFile(), path);
    QCOMPARE(child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_3"))->currentIndex(), 40);

    // The next Save: after No it asks again, after Yes it does not.
    choose(4, 50);
    QVERIFY(saveAnswering(false));
    QCOMPARE(Common::MessageBox::shownCount(), yes ? 1 : 2);
    QCOMPARE(slotOf(readFile(path), 4), yes ? qMakePair(51, 196) : slotOf(before, 4));
    QCOMPARE(entriesOf(m_fixture.folder->path()), entriesBefore);

    // A new Open starts again: its first Save asks once more.
    open(*m_fixture.window, path);
    choose(5, 60);
    QVERIFY(saveAnswering(false));
    QCOMPARE(Common::MessageBox::shownCount(), yes ? 2 : 3);
    QCOMPARE(Common::MessageBox::lastShown().title, kQuestionTitle);
}

void TestSaveBackup::refusedSaveMakesNoBackup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file gone since Open") << QStringLiteral("missing");
    QTest::newRow("folder in the file's place") << QStringLiteral("folder");
    QTest::newRow("read-only file") << QStringLiteral("read-only");
    QTest::newRow("file too short for the slot table") << QStringLiteral("short");
}

// Each refusal is the warning it was, alone: no question, no backup; the state keeps
// every byte.
void TestSaveBackup::refusedSaveMakesNoBackup()
{
    QFETCH(QString, kind);

    const QByteArray before = patternImage(7000);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs3"), before);
    open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);
    choose(0, 5);
    choose(9, 6);

    QByteArray now = before;
    std::optional<AsOrdinaryUser> user;
    if (kind == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("short")) {
        now = patternImage(Inventory::kSlotTableEnd - 1);
        QVERIFY(writeFile(path, now));
    } else if (kind == QLatin1String("read-only")) {
        QVERIFY(setMode(path, 0444));
        user.emplace();
        if (!user->binding())
            QSKIP("Permission bits do not bind for this user");
    }
    save(*m_fixture.window);
    user.reset();

    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Could not save the saved state"));
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(path)));
    if (kind == QLatin1String("missing"))
        QVERIFY(entriesOf(m_fixture.folder->path()).isEmpty());
    else if (kind != QLatin1String("folder"))
        QCOMPARE(readFile(path), now);

    // Once the cause is gone, a Save backs up the file as it then is.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(path));
    if (QFileInfo::exists(path))
        QVERIFY(setMode(path, 0644));
    QVERIFY(writeFile(path, before));
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 1);
    QCOMPARE(readFile(Common::backupPathOf(path)), before);
    QCOMPARE(slotOf(readFile(path), 0), qMakePair(6, 196));
}

// A Save that finds the slots already as the window describes them writes nothing, and
// so backs nothing up; the first Save that changes the file does.
void TestSaveBackup::saveWithNothingToChangeMakesNoBackup()
{
    QByteArray changed = patternImage(7000);
    Inventory::InventoryRequest request;
    request.boxes[0] = {Inventory::itemLines(Inventory::ItemList::List1).at(7), 7};
    Inventory::applyInventory(changed, request);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs4"), changed);

    open(*m_fixture.window, path);
    choose(0, 7);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(readFile(path), changed);
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(path)));

    choose(0, 8);
    save(*m_fixture.window);
    QCOMPARE(readFile(Common::backupPathOf(path)), changed);
    QCOMPARE(slotOf(readFile(path), 0), qMakePair(9, 196));
}

QTEST_MAIN(TestSaveBackup)
#include "tst_save_backup.moc"
