// Files that are no saved state, chosen by File/Open or put in place of the
// current file before File/Save, through the real window: a named pipe, a
// device behind a link, a file far too large, a compressed archive, a folder,
// other emulators' states the editor cannot edit and damaged packed files are
// each refused at once with one warning that names the file and says what it
// is. Neither the file nor the window changes, and Save still writes to the
// file that was open. A symbolic link to a saved state is a saved state, and
// Save writes through it.

#include "common/words/failure_words.h"
#include "tests/support/program_under_test.h"

#include "common/formats/foreign_files.h"
#include "common/formats/state_format.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;

namespace {

enum class Hostile { Pipe, Device, Huge, Archive, Folder, LinkToState, Refused };

// A command that does not answer within this time counts as stuck, even if it returns.
constexpr qint64 kPromptMs = 3000;

// What a file is on the disk, without following a link; enough to tell that
// nothing wrote to it. A huge file is not read whole: its allocated blocks
// tell that nothing was written anywhere in it, and its start and end are read.
struct Snapshot {
    mode_t type = 0;
    qint64 size = -1;
    qint64 blocks = -1;
    qint64 modified = 0;
    QByteArray bytes;
    QString linkTarget;
    QStringList entries;

    bool operator==(const Snapshot &) const = default;
};

QByteArray readRange(const QString &path, qint64 offset, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArrayLiteral("(unreadable)");
    return file.read(length);
}

Snapshot snapshotOf(const QString &path)
{
    Snapshot shot;
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return shot;
    shot.type = info.st_mode & S_IFMT;
    shot.size = info.st_size;
    shot.blocks = info.st_blocks;
    shot.modified = modificationTime(path);
    // Never read a device or pipe.
    if (S_ISLNK(info.st_mode))
        shot.linkTarget = QFile::symLinkTarget(path);
    else if (S_ISDIR(info.st_mode))
        shot.entries = entriesOf(path);
    else if (S_ISREG(info.st_mode) && info.st_size <= Common::kLargestStateSize)
        shot.bytes = readFile(path);
    else if (S_ISREG(info.st_mode))
        shot.bytes = readRange(path, 0, 8192) + readRange(path, info.st_size - 4096, 4096);
    return shot;
}

QString describe(const Snapshot &shot)
{
    return QStringLiteral("type %1 size %2 blocks %3 modified %4 bytes %5 link %6 entries %7")
        .arg(shot.type, 0, 8)
        .arg(shot.size)
        .arg(shot.blocks)
        .arg(shot.modified)
        .arg(shot.bytes.size())
        .arg(shot.linkTarget, shot.entries.join(QLatin1Char(',')));
}

} // namespace

Q_DECLARE_METATYPE(Hostile)

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void open_data();
    void open();
    void save_data();
    void save();

private:
    static void hostileFiles();
    // Makes the file of the row; a link to a state points to m_target.
    QString make(Hostile kind, const QString &name) const;
    void checkRefusal(const QString &title, const QString &path, const QString &says);

    WindowFixture<Program::Window> m_fixture;
    QByteArray m_targetBefore;
    QString m_target; // the state a link points to
};

void TestHostileFiles::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestHostileFiles::init()
{
    QVERIFY(m_fixture.setUp());
    m_targetBefore = Program::state(77);
    m_target = m_fixture.folder->create(QStringLiteral("target.zs1"), m_targetBefore);
    QVERIFY(!m_target.isEmpty());
}

void TestHostileFiles::cleanup()
{
    m_fixture.tearDown();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestHostileFiles::hostileFiles()
{
    QTest::addColumn<Hostile>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("says"); // empty: the file is taken

    QTest::newRow("named pipe") << Hostile::Pipe << QStringLiteral("pipe.zst")
                                << QStringLiteral("is a named pipe, not a saved state.");
    QTest::newRow("/dev/zero behind a symbolic link")
        << Hostile::Device << QStringLiteral("zero.zst")
        << QStringLiteral("is a device, not a saved state.");
    QTest::newRow("sparse file of 3 GiB")
        << Hostile::Huge << QStringLiteral("huge.zst") << QStringLiteral("too large");
    QTest::newRow("Zstandard archive") << Hostile::Archive << QStringLiteral("backup.tar.zst")
                                       << QStringLiteral("looks like a Zstandard archive");
    QTest::newRow("folder") << Hostile::Folder << QStringLiteral("saves.zst")
                            << QStringLiteral("is a folder, not a saved state.");
    QTest::newRow("symbolic link to a saved state")
        << Hostile::LinkToState << QStringLiteral("link.zst") << QString();
    // Other emulators' states the editor cannot edit, and damaged packed files.
    for (const Emulators::RefusedFile &refused : Emulators::refusedFiles())
        QTest::newRow(refused.tag)
            << Hostile::Refused << QStringLiteral("slot.state") << refused.message;
}

void TestHostileFiles::open_data()
{
    hostileFiles();
}

void TestHostileFiles::save_data()
{
    hostileFiles();
}

QString TestHostileFiles::make(Hostile kind, const QString &name) const
{
    switch (kind) {
    case Hostile::Pipe:
        return m_fixture.folder->namedPipe(name);
    case Hostile::Device:
        return m_fixture.folder->link(name, QStringLiteral("/dev/zero"));
    case Hostile::Huge:
        return m_fixture.folder->sparse(name, qint64(3) << 30);
    case Hostile::Archive: {
        // A state file of full size that begins like a Zstandard archive.
        QByteArray image = Program::state(9);
        image.replace(0, 4, QByteArray(Common::kZstandardMagic, 4));
        return m_fixture.folder->create(name, image);
    }
    case Hostile::Folder:
        return m_fixture.folder->folder(name);
    case Hostile::LinkToState:
        return m_fixture.folder->link(name, m_target);
    case Hostile::Refused:
        return m_fixture.folder->create(name, Emulators::refusedBytes(QTest::currentDataTag()));
    }
    return {};
}

// One warning, and only it, that names the file and says what it is.
void TestHostileFiles::checkRefusal(const QString &title, const QString &path, const QString &says)
{
    const MessageBox::Shown shown = MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, title);
    QVERIFY2(shown.text.contains(Common::quotedPath(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(says), qPrintable(shown.text));
}

// File/Open of the file with an edit not yet saved: the question, then a
// refusal or (a link to a state) the file taken.
void TestHostileFiles::open()
{
    QFETCH(Hostile, kind);
    QFETCH(QString, name);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;

    const QByteArray goodBefore = Program::state(42);
    const QString good = m_fixture.folder->create(QStringLiteral("good.zs1"), goodBefore);
    TestSupport::open(window, good);
    QCOMPARE(window.currentFile(), good);
    if (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("42"));
    Program::useTheWindow(window);
    Program::edit(window, 123);
    QVERIFY(window.hasUnsavedEdits());
    const QString shownBefore = Program::shown(window);

    const QString path = make(kind, name);
    QVERIFY(!path.isEmpty());
    const Snapshot before = snapshotOf(path);
    const Snapshot targetBefore = snapshotOf(m_target);
    MessageBox::forgetShown();
    // The edit is unsaved: Open asks first, and is told to go on.
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Discard);
    QElapsedTimer clock;
    clock.start();
    {
        const Watchdog watchdog("File/Open");
        TestSupport::open(window, path);
    }
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    constexpr int asked = 1;

    if (says.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), asked);
        QCOMPARE(window.currentFile(), path);
        if (Program::kShowsTheFile)
            QCOMPARE(Program::shownMark(window), QStringLiteral("77"));
        QVERIFY(snapshotOf(path) == before);
        QVERIFY(snapshotOf(m_target) == targetBefore);
        // Save writes the target; the link is still the same link.
        Program::edit(window, 55);
        TestSupport::save(window);
        QCOMPARE(MessageBox::shownCount(), asked);
        QCOMPARE(snapshotOf(path).type, mode_t(S_IFLNK));
        QCOMPARE(QFile::symLinkTarget(path), m_target);
        const QByteArray written = readFile(m_target);
        Program::checkSaved(written, m_targetBefore, 55);
        QCOMPARE(Program::markOf(written), 77);
        QCOMPARE(readFile(good), goodBefore);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), asked + 1);
    checkRefusal(QStringLiteral("Could not open the saved state"), path, says);
    const Snapshot after = snapshotOf(path);
    QVERIFY2(
        after == before, qPrintable(describe(before) + QLatin1String(" -> ") + describe(after)));
    QVERIFY(snapshotOf(m_target) == targetBefore);
    // The window keeps what it showed and what was typed; Save still goes to
    // the file that was open.
    QCOMPARE(Program::shown(window), shownBefore);
    QCOMPARE(window.currentFile(), good);
    {
        const Watchdog watchdog("File/Save after a refused Open");
        TestSupport::save(window);
    }
    QCOMPARE(MessageBox::shownCount(), asked + 1);
    const QByteArray written = readFile(good);
    Program::checkSaved(written, goodBefore, 123);
    QCOMPARE(Program::markOf(written), 42);
}

// File/Save after the current file was replaced on the disk by the file of the row.
void TestHostileFiles::save()
{
    QFETCH(Hostile, kind);
    QFETCH(QString, name);
    QFETCH(QString, says);
    Program::Window &window = *m_fixture.window;

    const QString path = m_fixture.folder->create(name, Program::state(42));
    QVERIFY(!path.isEmpty());
    TestSupport::open(window, path);
    QCOMPARE(window.currentFile(), path);
    Program::useTheWindow(window);
    Program::edit(window, 65);
    const QString shownBefore = Program::shown(window);
    QVERIFY(QFile::remove(path));
    QCOMPARE(make(kind, name), path);
    const Snapshot before = snapshotOf(path);
    const Snapshot targetBefore = snapshotOf(m_target);
    MessageBox::forgetShown();

    QElapsedTimer clock;
    clock.start();
    {
        const Watchdog watchdog("File/Save");
        TestSupport::save(window);
    }
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(Program::shown(window), shownBefore);

    if (says.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(snapshotOf(path).type, mode_t(S_IFLNK));
        QCOMPARE(QFile::symLinkTarget(path), m_target);
        const QByteArray written = readFile(m_target);
        Program::checkSaved(written, m_targetBefore, 65);
        // A window that shows the file writes back every value it shows.
        QCOMPARE(Program::markOf(written), Program::kShowsTheFile ? 42 : 77);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    checkRefusal(QStringLiteral("Could not save the saved state"), path, says);
    const Snapshot after = snapshotOf(path);
    QVERIFY2(
        after == before, qPrintable(describe(before) + QLatin1String(" -> ") + describe(after)));
    QVERIFY(snapshotOf(m_target) == targetBefore);
    // Nothing was left beside it either.
    QCOMPARE(entriesOf(m_fixture.folder->path()).size(), 2);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
