// Drag and drop onto the real window: one local file dropped anywhere on it,
// on a box included, opens as File/Open with that file would, refusals and
// backup included; several files are refused with a box; drags without local
// files are not taken. A drop never saves, never types into the box it fell on
// and never lets the source move the file away.

#include "common/words/failure_words.h"
#include "tests/support/program_under_test.h"

#include "common/core/backup.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;

namespace {

// What became of a drag: whether its entry was taken, and the action its drop
// was given (IgnoreAction when not taken).
struct Dragged {
    bool entered = false;
    Qt::DropAction dropped = Qt::IgnoreAction;
};

// Drags `data` over `pos` of `target` and, when it is taken, drops it there,
// as a file manager does; `modifiers` choose the action the source proposes
// (Shift: move). Then lets the window open what was dropped.
Dragged dragAndDrop(
    QObject *target, const QPoint &pos, const QMimeData &data, Qt::KeyboardModifiers modifiers)
{
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(pos, offered, &data, Qt::LeftButton, modifiers);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return {};
    QDropEvent drop(QPointF(pos), offered, &data, Qt::LeftButton, modifiers);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target, &drop);
    // The window opens a dropped file once the drop has returned.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return {true, drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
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

// The text a box holds, whatever kind of box it is.
QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *list = qobject_cast<const QComboBox *>(box))
        return list->currentText();
    return {};
}

} // namespace

class TestFileDrop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesLeaveDropsToTheWindow();
    void oneFileOpens_data();
    void oneFileOpens();
    void aDropStartsTheBackupAgain();
    void refusedDrops_data();
    void refusedDrops();
    void dragsWithoutLocalFiles_data();
    void dragsWithoutLocalFiles();

private:
    Dragged dropOnWindow(const QMimeData &data);

    WindowFixture<Program::Window> m_fixture;
};

void TestFileDrop::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestFileDrop::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestFileDrop::cleanup()
{
    m_fixture.tearDown();
}

Dragged TestFileDrop::dropOnWindow(const QMimeData &data)
{
    return dragAndDrop(m_fixture.window.get(), m_fixture.window->rect().center(), data, {});
}

// No box takes a drop for itself: each leaves it to the window.
void TestFileDrop::boxesLeaveDropsToTheWindow()
{
    Program::Window &window = *m_fixture.window;
    QVERIFY(window.acceptDrops());
    Program::makeEveryControl(window);
    int boxes = 0;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (qobject_cast<const QLineEdit *>(widget) == nullptr
            && qobject_cast<const QPlainTextEdit *>(widget) == nullptr
            && qobject_cast<const QComboBox *>(widget) == nullptr)
            continue;
        ++boxes;
        QVERIFY2(!widget->acceptDrops(), qPrintable(widget->objectName()));
    }
    QVERIFY(boxes > 1);
}

void TestFileDrop::oneFileOpens_data()
{
    QTest::addColumn<QString>("target"); // empty: the window
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("on the window") << QString() << Qt::KeyboardModifiers();
    QTest::newRow("on a text box")
        << QString::fromLatin1(Program::kTextBox) << Qt::KeyboardModifiers();
    QTest::newRow("on a list") << QString::fromLatin1(Program::kList) << Qt::KeyboardModifiers();
    QTest::newRow("proposed as a move") << QString() << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// The dropped file becomes the current file untouched, as a copy, after the
// question about the unsaved edit, nothing typed into the box it fell on; the
// next Save writes it and backs it up, even though the file opened before had
// made its backup already.
void TestFileDrop::oneFileOpens()
{
    QFETCH(QString, target);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Program::Window &window = *m_fixture.window;

    const QString first = m_fixture.folder->create(QStringLiteral("first.zs1"), Program::state(70));
    open(window, first);
    Program::edit(window, 1);
    save(window);
    QVERIFY(QFileInfo::exists(Common::backupPathOf(first)));
    const QByteArray firstSaved = readFile(first);

    const QByteArray before = Program::state(72);
    const QString dropped = m_fixture.folder->create(QStringLiteral("dropped.zs2"), before);
    const qint64 modified = modificationTime(dropped);
    Program::edit(window, 2);
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Discard);
    const auto data = filesData({dropped});
    Dragged result;
    QWidget *box = nullptr;
    if (target.isEmpty()) {
        result = dragAndDrop(&window, window.rect().center(), *data, modifiers);
    } else {
        // As the platform delivers it: to the window, at the place of the box.
        box = child<QWidget>(window, target);
        const QPoint pos = box->mapTo(&window, box->rect().center());
        QCOMPARE(window.childAt(pos), box);
        result = dragAndDrop(window.windowHandle(), pos, *data, modifiers);
    }
    QVERIFY(result.entered);
    QCOMPARE(result.dropped, Qt::CopyAction);

    QCOMPARE(MessageBox::shownCount(), 1); // the question about the edit
    QCOMPARE(QDir::toNativeSeparators(window.currentFile()), dropped);
    if (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("72"));
    if (box != nullptr)
        QVERIFY2(!textOf(box).contains(QLatin1String("dropped")), qPrintable(textOf(box)));
    // A drop never saves.
    QCOMPARE(readFile(dropped), before);
    QCOMPARE(modificationTime(dropped), modified);
    QCOMPARE(readFile(first), firstSaved);
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(dropped)));

    Program::edit(window, 3);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 1);
    Program::checkSaved(readFile(dropped), before, 3);
    QCOMPARE(readFile(Common::backupPathOf(dropped)), before);
    QCOMPARE(readFile(first), firstSaved);
}

// The same file dropped again: its next save backs up what it holds now.
void TestFileDrop::aDropStartsTheBackupAgain()
{
    Program::Window &window = *m_fixture.window;
    const QByteArray original = Program::state(120);
    const QString path = m_fixture.folder->create(QStringLiteral("a.zst"), original);
    open(window, path);
    Program::edit(window, 121);
    save(window);
    const QByteArray firstSaved = readFile(path);
    QCOMPARE(readFile(Common::backupPathOf(path)), original);

    QVERIFY(dropOnWindow(*filesData({path})).entered);
    Program::edit(window, 122);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(Common::backupPathOf(path)), firstSaved);
    Program::checkSaved(readFile(path), firstSaved, 122);
}

void TestFileDrop::refusedDrops_data()
{
    // A name ending in "/" is a folder, one starting with "-" missing, with
    // "|" a pipe, with "<" a file too short.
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
#ifndef Q_OS_WIN // a Windows file system has no named pipes
    QTest::newRow("a named pipe") << QStringList {QStringLiteral("|pipe.zs3")} << couldNotOpen
                                  << QStringLiteral("is a named pipe, not a saved state.");
#endif
    QTest::newRow("a file gone meanwhile")
        << QStringList {QStringLiteral("-gone.zs4")} << couldNotOpen << QString();
    if (Program::kRefusesShortFiles)
        QTest::newRow("a file too short") << QStringList {QStringLiteral("<short.zst")}
                                          << couldNotOpen << QStringLiteral("too short");
}

// A refused drop shows one warning and changes nothing: the current file
// stays, and what the window shows; its backup is not made again; nothing
// dropped is touched.
void TestFileDrop::refusedDrops()
{
    QFETCH(QStringList, names);
    QFETCH(QString, title);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;

    const QByteArray before = Program::state(80);
    const QString current = m_fixture.folder->create(QStringLiteral("current.zs0"), before);
    open(window, current);
    Program::edit(window, 81);
    save(window);
    QCOMPARE(readFile(Common::backupPathOf(current)), before);
    const QString shown = Program::shown(window);

    QStringList paths;
    QStringList files;
    for (QString name : names) {
        const QChar kind = name.front();
        if (name.endsWith(QLatin1Char('/'))) {
            name.chop(1);
            paths << m_fixture.folder->folder(name);
        } else if (kind == u'-') {
            paths << m_fixture.folder->filePath(name.mid(1));
        } else if (kind == u'|') {
            paths << m_fixture.folder->namedPipe(name.mid(1));
        } else {
            const QByteArray bytes
                = kind == u'<' ? Program::tooShort(Program::state(82)) : Program::state(83);
            paths << m_fixture.folder->create(kind == u'<' ? name.mid(1) : name, bytes);
            files << paths.constLast();
        }
        QVERIFY(!paths.constLast().isEmpty());
    }
    QList<QByteArray> filesBefore;
    for (const QString &file : files)
        filesBefore << readFile(file);
    const QStringList entriesBefore = entriesOf(m_fixture.folder->path());

    QVERIFY(dropOnWindow(*filesData(paths)).entered);

    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown warned = MessageBox::lastShown();
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QCOMPARE(warned.title, title);
    if (names.size() == 1)
        QVERIFY2(
            warned.text.contains(Common::quotedPath(paths.constFirst())), qPrintable(warned.text));
    else
        QCOMPARE(warned.text, says);
    QVERIFY2(warned.text.contains(says), qPrintable(warned.text));
    QCOMPARE(window.currentFile(), current);
    QCOMPARE(Program::shown(window), shown);
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(readFile(files.at(i)), filesBefore.at(i));
    QCOMPARE(entriesOf(m_fixture.folder->path()), entriesBefore);

    // Save still writes to the current file, whose backup stays the one its
    // first Save made.
    Program::edit(window, 84);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(readFile(Common::backupPathOf(current)), before);
    Program::checkSaved(readFile(current), before, 84);
}

void TestFileDrop::dragsWithoutLocalFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain text") << QStringLiteral("text");
    QTest::newRow("a web address") << QStringLiteral("web");
    QTest::newRow("no data at all") << QStringLiteral("empty");
}

// Such a drag is not taken, and even a drop sent without a drag before it
// neither opens nor says anything.
void TestFileDrop::dragsWithoutLocalFiles()
{
    QFETCH(QString, kind);
    Program::Window &window = *m_fixture.window;
    const QString current
        = m_fixture.folder->create(QStringLiteral("current.zs0"), Program::state(110));
    open(window, current);
    const QString shown = Program::shown(window);

    QMimeData data;
    if (kind == QLatin1String("text"))
        data.setText(m_fixture.folder->create(QStringLiteral("named.zs1"), Program::state(111)));
    else if (kind == QLatin1String("web"))
        data.setUrls({QUrl(QStringLiteral("https://tarnveil-tools.example.org/slot.zs1"))});
    QVERIFY(!dropOnWindow(data).entered);

    QDropEvent dropped(
        QPointF(window.rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QCoreApplication::sendEvent(&window, &dropped);
    QCoreApplication::processEvents();
    QVERIFY(!dropped.isAccepted());
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(window.currentFile(), current);
    QCOMPARE(Program::shown(window), shown);
}

QTEST_MAIN(TestFileDrop)
#include "tst_file_drop.moc"
