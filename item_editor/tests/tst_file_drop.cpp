// Drag and drop onto the real window: one local file dropped anywhere on it, its text box
// included, opens as File/Open with that file would, refusals and backup included; several
// files are refused with a box; drags without local files are not taken; a drop never
// saves and never lets the source move the file away.

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/test_support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace TestSupport;
using Ombrith::ItemWindow;

namespace {

// What became of a drag: whether its entry was taken, and the action its drop was given
// (IgnoreAction when not taken).
struct Dragged {
    bool entered = false;
    Qt::DropAction dropped = Qt::IgnoreAction;
};

// Drags `data` onto the middle of `target` and drops it there, as a file manager does;
// `modifiers` choose the action the source proposes (Shift: move).
Dragged dragAndDrop(QWidget *target, const QMimeData &data, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

std::unique_ptr<QMimeData> filesData(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// The window opens a dropped file once the drop has returned.
void letTheDropFinish()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestFileDrop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesPassDropsOn();
    void oneFileOpens_data();
    void oneFileOpens();
    void refusedDrops_data();
    void refusedDrops();
    void dragsWithoutLocalFiles_data();
    void dragsWithoutLocalFiles();

private:
    TestSupport::WindowFixture<ItemWindow> m_fixture;
};

void TestFileDrop::initTestCase()
{
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestFileDrop::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestFileDrop::cleanup()
{
    m_fixture.tearDown();
}

void TestFileDrop::boxesPassDropsOn()
{
    QVERIFY(m_fixture.window->acceptDrops());
    QVERIFY(!child<QLineEdit>(*m_fixture.window, QStringLiteral("txtFind"))->acceptDrops());
    for (const char *name : {"txtList1", "txtList2"})
        QVERIFY2(!child<QWidget>(*m_fixture.window, QLatin1String(name))->acceptDrops(), name);
}

void TestFileDrop::oneFileOpens_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("on the window") << QStringLiteral("frmEditor") << Qt::KeyboardModifiers();
    QTest::newRow("on the search box") << QStringLiteral("txtFind") << Qt::KeyboardModifiers();
    QTest::newRow("on an item box") << QStringLiteral("cboItems_9") << Qt::KeyboardModifiers();
    QTest::newRow("proposed as a move")
        << QStringLiteral("frmEditor") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// The dropped file becomes the current file untouched, as a copy, nothing typed into the
// box it fell on; the next Save writes it and backs it up, even though the file opened
// before had made its backup already.
void TestFileDrop::oneFileOpens()
{
    QFETCH(QString, target);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    const QString first = m_fixture.folder->create(QStringLiteral("first.zs1"), patternImage(6000));
    open(*m_fixture.window, first);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_0"))->setCurrentIndex(1);
    save(*m_fixture.window);
    QVERIFY(QFileInfo::exists(Common::backupPathOf(first)));
    const QByteArray firstSaved = readFile(first);

    const QByteArray before = patternImage(7000);
    const QString dropped = m_fixture.folder->create(QStringLiteral("dropped.zs2"), before);
    const qint64 modified = modificationTime(dropped);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_0"))->setCurrentIndex(2);
    QWidget *on = target == m_fixture.window->objectName()
        ? m_fixture.window.get()
        : child<QWidget>(*m_fixture.window, target);
    const auto data = filesData({dropped});
    const Dragged result = dragAndDrop(on, *data, modifiers);
    QVERIFY(result.entered);
    QCOMPARE(result.dropped, Qt::CopyAction);
    letTheDropFinish();

    QCOMPARE(m_fixture.window->currentFile(), dropped);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(child<QLineEdit>(*m_fixture.window, QStringLiteral("txtFind"))->text(), QString());
    // A drop never saves.
    QCOMPARE(readFile(dropped), before);
    QCOMPARE(modificationTime(dropped), modified);
    QCOMPARE(readFile(first), firstSaved);
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(dropped)));

    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(slotOf(readFile(dropped), 0), qMakePair(3, 196));
    QCOMPARE(readFile(Common::backupPathOf(dropped)), before);
    QCOMPARE(readFile(first), firstSaved);
}

void TestFileDrop::refusedDrops_data()
{
    // A name ending in "/" is a folder, one starting with "-" missing, with "|" a pipe.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");
    const QString byDrop = QStringLiteral("Open by drag and drop");
    const QString oneAtATime = QStringLiteral("Drop one saved state at a time.");
    const QString couldNotOpen = QStringLiteral("Could not open the saved state");
    QTest::newRow("two files") << QStringList {QStringLiteral("a.zs1"), QStringLiteral("b.zs2")}
                               << byDrop << oneAtATime;
    QTest::newRow("a file and a folder")
        << QStringList {QStringLiteral("a.zs1"), QStringLiteral("saves/")} << byDrop << oneAtATime;
    QTest::newRow("a folder") << QStringList {QStringLiteral("saves/")} << couldNotOpen
                              << QStringLiteral("is a folder, not a saved state.");
    QTest::newRow("a named pipe") << QStringList {QStringLiteral("|pipe.zs3")} << couldNotOpen
                                  << QStringLiteral("is a named pipe, not a saved state.");
    QTest::newRow("a file gone meanwhile")
        << QStringList {QStringLiteral("-gone.zs4")} << couldNotOpen << QString();
}

// A refused drop shows one box and changes nothing: the current file stays, its backup
// is not made again, nothing dropped is touched.
void TestFileDrop::refusedDrops()
{
    QFETCH(QStringList, names);
    QFETCH(QString, title);
    QFETCH(QString, says);

    const QByteArray before = patternImage(6000);
    const QString current = m_fixture.folder->create(QStringLiteral("current.zs0"), before);
    open(*m_fixture.window, current);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_0"))->setCurrentIndex(1);
    save(*m_fixture.window);
    QCOMPARE(readFile(Common::backupPathOf(current)), before);

    QStringList paths;
    QStringList files;
    for (QString name : names) {
        if (name.endsWith(QLatin1Char('/'))) {
            name.chop(1);
            paths << m_fixture.folder->folder(name);
        } else if (name.startsWith(QLatin1Char('-'))) {
            paths << m_fixture.folder->filePath(name.mid(1));
        } else if (name.startsWith(QLatin1Char('|'))) {
            paths << m_fixture.folder->namedPipe(name.mid(1));
        } else {
            paths << m_fixture.folder->create(name, patternImage(6000));
            files << paths.constLast();
        }
        QVERIFY(!paths.constLast().isEmpty());
    }
    QList<QByteArray> filesBefore;
    for (const QString &file : files)
        filesBefore << readFile(file);
    const QStringList entriesBefore
        = QDir(m_fixture.folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const auto data = filesData(paths);
    const Dragged result = dragAndDrop(m_fixture.window.get(), *data, {});
    QVERIFY(result.entered);
    letTheDropFinish();

    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, title);
    if (names.size() == 1)
        QVERIFY2(
            shown.text.contains(Common::quotedPath(paths.constFirst())), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(says), qPrintable(shown.text));
    QCOMPARE(m_fixture.window->currentFile(), current);
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(readFile(files.at(i)), filesBefore.at(i));
    QCOMPARE(QDir(m_fixture.folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        entriesBefore);

    // The current file's backup stays the one its first Save made.
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_1"))->setCurrentIndex(4);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 1);
    QCOMPARE(readFile(Common::backupPathOf(current)), before);
    QCOMPARE(slotOf(readFile(current), 1), qMakePair(5, 196));
}

void TestFileDrop::dragsWithoutLocalFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain text") << QStringLiteral("text");
    QTest::newRow("a web address") << QStringLiteral("web");
    QTest::newRow("no data at all") << QStringLiteral("empty");
}

// Such a drag is not taken, and its drop neither opens nor says anything.
void TestFileDrop::dragsWithoutLocalFiles()
{
    const QString current = m_fixture.folder->create(QStringLiteral("current.zs0"), patternImage());
    open(*m_fixture.window, current);

    QFETCH(QString, kind);
    QMimeData data;
    if (kind == QLatin1String("text"))
        data.setText(m_fixture.folder->create(QStringLiteral("named.zs1"), patternImage()));
    else if (kind == QLatin1String("web"))
        data.setUrls({QUrl(QStringLiteral("https://tarnveil-tools.example.org/slot.zs1"))});

    const Dragged result = dragAndDrop(m_fixture.window.get(), data, {});
    QVERIFY(!result.entered);
    QCOMPARE(result.dropped, Qt::IgnoreAction);
    letTheDropFinish();
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(m_fixture.window->currentFile(), current);
}

QTEST_MAIN(TestFileDrop)
#include "tst_file_drop.moc"
