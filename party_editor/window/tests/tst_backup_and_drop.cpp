/*
 * Drives a real PartyWindow through its File menu actions to check two things: the .bak copy a
 * save makes of the file as it was before the first save since an open or a drop, and opening a
 * saved state by dropping a local file on the window. Answers to the file dialog and message boxes
 * are set ahead through Common::FileDialog::setNextFileName and MessageBox::setNextAnswer.
 * MessageBox::shownCount and lastShown then tell what was asked. Each state file is a random image
 * with three chosen bytes at kGoldPosition, written in the fixture's folder, which each test gets
 * new along with its window.
 */
#include "common/test_support/party_support.h"
#include "party_editor/window/party_window.h"

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>

using namespace Vessivar;
using TestSupport::AsOrdinaryUser;
using TestSupport::modeOf;
using TestSupport::modificationTime;
using TestSupport::randomImage;
using TestSupport::readFile;
namespace MessageBox = Common::MessageBox;

namespace {

// Test files are kStateSize + 100 bytes long; positions such as kGoldPosition count from 1, as
// at() reads them.
constexpr qint64 kStateSize = 130514;
constexpr int kGoldPosition = 5790;

// The `count` bytes at a position counted from 1: at(image, 5790, 3) is bytes 5789 to 5791 of the
// array.
QByteArray at(const QByteArray &image, int position, int count)
{
    return image.mid(position - 1, count);
}

// A drag that carries these URLs.
std::unique_ptr<QMimeData> dragOf(const QList<QUrl> &urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Each path becomes a file URL; the drags without local files in dragsWithoutLocalFilesAreIgnored
// are built by hand instead.
std::unique_ptr<QMimeData> dragOfFiles(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    return dragOf(urls);
}

} // namespace

// The backup before the first overwrite and opening by drag and drop, through
// the real window: menu commands, message boxes recorded and answered ahead.
class TestBackupAndDrop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveKeepsTheFileAsItWas();
    void anOlderBackupIsReplaced();
    void aNewOpenStartsAgain();
    void noBackupAsks_data();
    void noBackupAsks();
    void refusedSaveMakesNoBackupAndAsksNothing_data();
    void refusedSaveMakesNoBackupAndAsksNothing();

    void droppedFileOpensAsOpenWould_data();
    void droppedFileOpensAsOpenWould();
    void boxesLeaveDropsToTheWindow();
    void severalItemsAreRefused();
    void droppedFolderIsRefusedAsOpenRefusesIt();
    void droppedFileThatDoesNotLoadKeepsTheCurrentOne();
    void dragsWithoutLocalFilesAreIgnored_data();
    void dragsWithoutLocalFilesAreIgnored();
    void aDropStartsTheBackupAgain();

private:
    QLineEdit *box(const QString &name) const;
    void trigger(const char *action);
    QString openFile(const QByteArray &image, const QString &name = QStringLiteral("a.zst"));
    QString stateFile(const QString &name, const QByteArray &image) const;
    QByteArray withGold(int gold) const;
    // Sends a drag over `pos` and, when it is taken, the drop; then lets the
    // window open what was dropped. Returns whether the drag was taken.
    bool drop(QObject *target, const QPoint &pos, const QMimeData &data);
    bool dropOnWindow(const QMimeData &data);

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestBackupAndDrop::initTestCase()
{
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestBackupAndDrop::init()
{
    QVERIFY(m_fixture.setUp());
}

// The window goes first, then the folder's mode goes back to 0755, since noBackupAsks may leave it
// at 0555 and its entries could not be deleted. Last, no operation may have left an override
// cursor set.
void TestBackupAndDrop::cleanup()
{
    m_fixture.window.reset();
    if (m_fixture.folder)
        TestSupport::setMode(m_fixture.folder->path(), 0755);
    m_fixture.folder.reset();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QLineEdit *TestBackupAndDrop::box(const QString &name) const
{
    // control() builds every panel first, so a box on a panel whose tab was never selected is
    // found too; a missing name stops the run at once rather than crash on a null pointer later.
    auto *found = m_fixture.window->control<QLineEdit>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

void TestBackupAndDrop::trigger(const char *action)
{
    m_fixture.window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

QString TestBackupAndDrop::stateFile(const QString &name, const QByteArray &image) const
{
    // An empty path from create means that the file could not be written.
    const QString path = m_fixture.folder->create(name, image);
    if (path.isEmpty())
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

// The path set ahead is what Open's file dialog answers, so Open loads it without showing a
// dialog; the default a.zst is the name the .bak checks below expect.
QString TestBackupAndDrop::openFile(const QByteArray &image, const QString &name)
{
    const QString path = stateFile(name, image);
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    return path;
}

QByteArray TestBackupAndDrop::withGold(int gold) const
{
    // Gold's three low bytes go in little-endian at the 1-based kGoldPosition, hence the -1:
    // withGold(10) puts 0a 00 00 there, and a box then set to 11 saves as 0b 00 00.
    QByteArray image = randomImage(kStateSize + 100, quint32(gold));
    // Values every box shows as they are, so a save writes back what it read.
    for (int i = 0; i < 3; ++i)
        image[kGoldPosition - 1 + i] = char((gold >> (8 * i)) & 0xff);
    return image;
}

bool TestBackupAndDrop::drop(QObject *target, const QPoint &pos, const QMimeData &data)
{
    // Both events start refused, so that isAccepted after sendEvent reports only what the target
    // decided; a refused drag enter ends the call before any drop, as a real drag would.
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QCoreApplication::sendEvent(target, &dropped);
    // The window opens a dropped file once the drop is over.
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

bool TestBackupAndDrop::dropOnWindow(const QMimeData &data)
{
    return drop(m_fixture.window.get(), m_fixture.window->rect().center(), data);
}

// The backup ------------------------------------------------------------------

void TestBackupAndDrop::firstSaveKeepsTheFileAsItWas()
{
    const QByteArray original = withGold(10);
    const QString path = stateFile(QStringLiteral("slot.zst"), original);
    // A mode other than the usual one, to show that the backup gets the file's own permission
    // bits.
    QVERIFY(TestSupport::setMode(path, 0640));
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    const QString backup = path + QStringLiteral(".bak");
    QVERIFY(!QFileInfo::exists(backup));

    box("txtGP")->setText("11");
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(backup), original);
    QCOMPARE(modeOf(backup), mode_t(0640));
    QCOMPARE(at(readFile(path), kGoldPosition, 3), QByteArray::fromHex("0b0000"));

    // A later save of the same opened file keeps the first backup.
    box("txtGP")->setText("12");
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(backup), original);
    QCOMPARE(at(readFile(path), kGoldPosition, 3), QByteArray::fromHex("0c0000"));
}

void TestBackupAndDrop::anOlderBackupIsReplaced()
{
    // An a.zst.bak that existed before the open is overwritten by the first save, without a
    // question.
    const QString old = stateFile(QStringLiteral("a.zst.bak"), QByteArray("an older backup"));
    const QByteArray original = withGold(20);
    openFile(original);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(old), original);
}

void TestBackupAndDrop::aNewOpenStartsAgain()
{
    const QByteArray original = withGold(30);
    const QString path = openFile(original);
    box("txtGP")->setText("31");
    trigger("mnuFileSave");
    const QByteArray firstSaved = readFile(path);
    QCOMPARE(readFile(path + ".bak"), original);

    // The same file opened again: its next save keeps what it holds now.
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    box("txtGP")->setText("32");
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    // 31 was saved before the reopen, so the backup now holds firstSaved, and 32 goes into the
    // file as 20 00 00.
    QCOMPARE(readFile(path + ".bak"), firstSaved);
    QCOMPARE(at(readFile(path), kGoldPosition, 3), QByteArray::fromHex("200000"));

    // Another file gets its own backup.
    const QByteArray other = withGold(40);
    const QString otherPath = openFile(other, QStringLiteral("b.zst"));
    trigger("mnuFileSave");
    QCOMPARE(readFile(otherPath + ".bak"), other);
    QCOMPARE(readFile(path + ".bak"), firstSaved);
}

void TestBackupAndDrop::noBackupAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("reason");
    // A read-only (0555) folder can take no new .bak file; a folder named a.zst.bak stands where
    // the backup would go. Each case is answered both No and Yes.
    QTest::newRow("read-only folder, No") << "readonly folder" << false << "Permission denied";
    QTest::newRow("read-only folder, Yes") << "readonly folder" << true << "Permission denied";
    QTest::newRow("folder in the way, No") << "folder" << false << "is in the way";
    QTest::newRow("folder in the way, Yes") << "folder" << true << "is in the way";
}

void TestBackupAndDrop::noBackupAsks()
{
    QFETCH(QString, kind);
    QFETCH(bool, yes);
    QFETCH(QString, reason);
    const QByteArray original = withGold(50);
    const QString path = openFile(original);
    const QString backup = path + QStringLiteral(".bak");
    // The kind decides what blocks the backup: a folder with the backup's name, or the whole
    // folder made read-only.
    if (kind == "folder")
        QVERIFY(!m_fixture.folder->folder(QStringLiteral("a.zst.bak")).isEmpty());
    else
        QVERIFY(TestSupport::setMode(m_fixture.folder->path(), 0555));
    // Kept to show that answering No leaves even the file's modification time alone.
    const qint64 modified = modificationTime(path);
    box("txtGP")->setText("51");
    box("txtName_0")->setText("Bo");

    {
        // The save runs as an ordinary user inside this scope, because permission bits may not
        // bind for the test's own user; the test is skipped when they still don't.
        AsOrdinaryUser user;
        if (!user.binding())
            QSKIP("permission bits do not bind for this user");
        // The answer is set before the save, which then asks its question once and gets this
        // answer.
        MessageBox::setNextAnswer(yes);
        trigger("mnuFileSave");
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown asked = MessageBox::lastShown();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, "Save without a backup?");
    QVERIFY2(asked.text.startsWith(QStringLiteral("No backup could be made beside “%1” (")
                                       .arg(QDir::toNativeSeparators(path))),
        qPrintable(asked.text));
    QVERIFY2(asked.text.contains(reason), qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(QStringLiteral("). Save without a backup?")));
    QVERIFY(!QFileInfo(backup).isFile());
    QCOMPARE(QFileInfo(backup).isDir(), kind == "folder");
    QCOMPARE(m_fixture.window->currentFile(), path);

    if (!yes) {
        // Nothing saved, nothing changed: the file, its time, the boxes.
        QCOMPARE(readFile(path), original);
        QCOMPARE(modificationTime(path), modified);
        QCOMPARE(box("txtGP")->text(), "51");
        QCOMPARE(box("txtName_0")->text(), "Bo");
        // Files and hidden files of the folder: a.zst alone, so No leaves behind no backup and no
        // other file.
        QCOMPARE(QDir(m_fixture.folder->path()).entryList(QDir::Files | QDir::Hidden),
            QStringList {"a.zst"});
        return;
    }
    // Yes saves anyway: 51 is written as 33 00 00, and the two-letter name is written padded with
    // spaces to five characters, which the box then shows as well.
    QCOMPARE(at(readFile(path), kGoldPosition, 3), QByteArray::fromHex("330000"));
    QCOMPARE(at(readFile(path), 6081, 5), QByteArray("Bo   "));
    QCOMPARE(box("txtName_0")->text(), "Bo   ");
    // Yes stands for this opened file: the next save asks no more.
    box("txtGP")->setText("52");
    {
        AsOrdinaryUser user;
        trigger("mnuFileSave");
    }
    // Still only the one message: 52 is saved as 34 00 00, and still with no backup.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(at(readFile(path), kGoldPosition, 3), QByteArray::fromHex("340000"));
    QVERIFY(!QFileInfo(backup).isFile());
}

void TestBackupAndDrop::refusedSaveMakesNoBackupAndAsksNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Two refusals come from the boxes' values and three from the file on disk. Each is shown as
    // an error whose text must contain the row's message.
    QTest::newRow("value that does not fit")
        << "value" << QString::fromUtf8("Level, Corwyn: −3 is not between 0 and 255");
    QTest::newRow("name character without a byte")
        << "name" << QString::fromUtf8("Name, Feyl: the character “Ω”");
    QTest::newRow("read-only file") << "readonly"
                                    << "read-only";
    QTest::newRow("vanished file") << "vanished"
                                   << "no longer exists";
    QTest::newRow("folder in its place") << "folder"
                                         << "is a folder";
}

void TestBackupAndDrop::refusedSaveMakesNoBackupAndAsksNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString path = openFile(withGold(60));
    // The folder takes no backup either, so a question would show if asked.
    box("txtGP")->setText("61");
    // 0x4444 sets only Qt's four Read permission flags. "vanished" deletes the file, and "folder"
    // puts a folder of the file's name in its place.
    if (kind == "value")
        box("txtLevel_0")->setText("-3");
    else if (kind == "name")
        box("txtName_3")->setText(QString::fromUtf8("Ωx"));
    else if (kind == "readonly")
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x4444)));
    else if (kind == "vanished")
        QVERIFY(QFile::remove(path));
    else if (kind == "folder")
        QVERIFY(QFile::remove(path) && QDir(m_fixture.folder->path()).mkdir("a.zst"));
    // What the path holds just before the save, to show that the refused save writes nothing.
    const QByteArray before = readFile(path);
    {
        AsOrdinaryUser user;
        MessageBox::setNextAnswer(true);
        trigger("mnuFileSave");
    }
    // The one message shown is the refusal. With Yes set ahead, a backup question would have added
    // a second message, so the count shows that none was asked.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not save the saved state");
    QVERIFY2(
        MessageBox::lastShown().text.contains(message), qPrintable(MessageBox::lastShown().text));
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));

    // Once the save can go on, its first success makes the backup.
    if (kind == "value") {
        // 3 is within 0 to 255, so this save goes through without a message, and its backup holds
        // `before`.
        box("txtLevel_0")->setText("3");
        trigger("mnuFileSave");
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(readFile(path + QStringLiteral(".bak")), before);
    }
}

// Drag and drop ---------------------------------------------------------------

void TestBackupAndDrop::droppedFileOpensAsOpenWould_data()
{
    QTest::addColumn<bool>("onABox");
    QTest::newRow("on the window") << false;
    QTest::newRow("on a box of the window") << true;
}

void TestBackupAndDrop::droppedFileOpensAsOpenWould()
{
    QFETCH(bool, onABox);
    const QString first = openFile(withGold(70));
    box("txtGP")->setText("71");
    const QByteArray firstBytes = readFile(first);
    const QByteArray dropped = withGold(72);
    const QString path = stateFile(QStringLiteral("dropped.zs2"), dropped);
    const auto data = dragOfFiles({path});

    bool taken = false;
    if (onABox) {
        // As the platform delivers it: to the window, at the place of the box.
        QLineEdit *target = box("txtName_0");
        // The drop goes to the QWindow at the box's centre, mapped into window coordinates;
        // childAt confirms that the box is what lies under that point.
        const QPoint pos = target->mapTo(m_fixture.window.get(), target->rect().center());
        QCOMPARE(m_fixture.window->childAt(pos), target);
        taken = drop(m_fixture.window->windowHandle(), pos, *data);
    } else {
        taken = dropOnWindow(*data);
    }
    // The dropped file opens as Open would open it: no message, its path the current file, and its
    // 72 in the box. The 71 typed for the first file is discarded unsaved.
    QVERIFY(taken);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(m_fixture.window->currentFile(), path);
    QCOMPARE(box("txtGP")->text(), "72");
    // A drop never saves.
    QCOMPARE(readFile(first), firstBytes);
    QCOMPARE(readFile(path), dropped);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
}

void TestBackupAndDrop::boxesLeaveDropsToTheWindow()
{
    // Every panel is built first, so the check covers all the boxes; each of more than 100 boxes
    // refuses drops, which leaves every drop on them to the window.
    QVERIFY(m_fixture.window->acceptDrops());
    m_fixture.window->buildAllPanels();
    const QList<QLineEdit *> boxes = m_fixture.window->findChildren<QLineEdit *>();
    QVERIFY(boxes.size() > 100);
    for (const QLineEdit *edit : boxes)
        QVERIFY2(!edit->acceptDrops(), qPrintable(edit->objectName()));
}

void TestBackupAndDrop::severalItemsAreRefused()
{
    const QString current = openFile(withGold(80));
    box("txtGP")->setText("81");
    const QString a = stateFile(QStringLiteral("x.zst"), withGold(82));
    const QString b = stateFile(QStringLiteral("y.zst"), withGold(83));
    // The drag is taken and the drop accepted, yet two files are refused with a warning, and the
    // current file and its edited box stay as they were.
    QVERIFY(dropOnWindow(*dragOfFiles({a, b})));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().icon, QMessageBox::Warning);
    QCOMPARE(MessageBox::lastShown().title, "Open by drag and drop");
    QCOMPARE(MessageBox::lastShown().text, "Drop one saved state at a time.");
    QCOMPARE(m_fixture.window->currentFile(), current);
    QCOMPARE(box("txtGP")->text(), "81");
}

void TestBackupAndDrop::droppedFolderIsRefusedAsOpenRefusesIt()
{
    const QString current = openFile(withGold(90));
    const QString folder = m_fixture.folder->folder(QStringLiteral("states"));
    // A folder is taken as a drag, then refused with the same message that Open gives for a
    // folder.
    QVERIFY(dropOnWindow(*dragOfFiles({folder})));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QCOMPARE(MessageBox::lastShown().text,
        QStringLiteral("“%1” is a folder, not a saved state.")
            .arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(m_fixture.window->currentFile(), current);
    QCOMPARE(box("txtGP")->text(), "90");
}

void TestBackupAndDrop::droppedFileThatDoesNotLoadKeepsTheCurrentOne()
{
    const QString current = openFile(withGold(100));
    box("txtGP")->setText("101");
    // A hundred bytes of 0x01, far shorter than a state file, so loading it fails.
    const QString shortFile = stateFile(QStringLiteral("short.zst"), QByteArray(100, '\1'));
    QVERIFY(dropOnWindow(*dragOfFiles({shortFile})));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QCOMPARE(m_fixture.window->currentFile(), current);
    QCOMPARE(box("txtGP")->text(), "101");
    // Save still writes to the current file.
    trigger("mnuFileSave");
    // The failed drop leaves the open file current: the save asks nothing and writes 101 as 65 00
    // 00.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(at(readFile(current), kGoldPosition, 3), QByteArray::fromHex("650000"));
}

void TestBackupAndDrop::dragsWithoutLocalFilesAreIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << "text";
    QTest::newRow("web address") << "web";
    QTest::newRow("no URL at all") << "empty";
}

void TestBackupAndDrop::dragsWithoutLocalFilesAreIgnored()
{
    QFETCH(QString, kind);
    const QString current = openFile(withGold(110));
    const QString other = stateFile(QStringLiteral("other.zst"), withGold(111));
    // For "empty" the mime data carries nothing; the text and the web address carry something, but
    // no local file.
    QMimeData data;
    if (kind == "text")
        data.setText(other);
    else if (kind == "web")
        data.setUrls({QUrl(QStringLiteral("https://example.org/other.zst"))});
    QVERIFY(!dropOnWindow(data));
    // Even a drop sent without a drag before it does nothing.
    QDropEvent dropped(QPointF(m_fixture.window->rect().center()), Qt::CopyAction, &data,
        Qt::LeftButton, Qt::NoModifier);
    // A drop sent straight to the window, with no drag enter before it, must be refused as well
    // and change nothing.
    dropped.setAccepted(false);
    QCoreApplication::sendEvent(m_fixture.window.get(), &dropped);
    QCoreApplication::processEvents();
    QVERIFY(!dropped.isAccepted());
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(m_fixture.window->currentFile(), current);
    QCOMPARE(box("txtGP")->text(), "110");
}

void TestBackupAndDrop::aDropStartsTheBackupAgain()
{
    const QByteArray original = withGold(120);
    const QString path = openFile(original);
    box("txtGP")->setText("121");
    trigger("mnuFileSave");
    const QByteArray firstSaved = readFile(path);
    QCOMPARE(readFile(path + ".bak"), original);

    // Dropping the file that is already open reopens it, so its next save backs up the file as the
    // first save left it, replacing the earlier .bak.
    QVERIFY(dropOnWindow(*dragOfFiles({path})));
    box("txtGP")->setText("122");
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(path + ".bak"), firstSaved);
}

QTEST_MAIN(TestBackupAndDrop)
#include "tst_backup_and_drop.moc"
