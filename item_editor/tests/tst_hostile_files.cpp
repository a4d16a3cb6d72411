// Files that are no saved state, chosen through the real window's File menu: a named
// pipe, a device behind a link, a file far too large, a compressed archive and a folder
// are refused at once with one warning that names the file and says what it is; the
// window keeps every choice, the current file stays the one Save writes to, and the
// refused file keeps every byte and its date. So are other emulators' states that the
// editor cannot edit and damaged packed files. A link to a saved state is taken, and
// Save writes through it.

#include "common/core/state_file.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/window_fixture.h"
#include "item_editor/core/inventory.h"
#include "item_editor/tests/test_support.h"
#include "item_editor/tests/window_support.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using namespace WindowSupport;

namespace {

enum class Hostile { Pipe, Device, Huge, Archive, Folder, LinkToState, Refused };

// A command that does not answer within this time counts as stuck, even if it returns.
constexpr qint64 kPromptMs = 3000;

// What a file is on the disk, without following a link; enough to tell that nothing
// wrote to it. A huge file is not read whole: its allocated blocks tell that nothing
// was written anywhere in it, and its slot table and end are read.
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
    if (S_ISLNK(info.st_mode))
        shot.linkTarget = QFile::symLinkTarget(path);
    else if (S_ISDIR(info.st_mode))
        shot.entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    else if (S_ISREG(info.st_mode) && info.st_size <= Common::kLargestStateSize)
        shot.bytes = readFile(path);
    else if (S_ISREG(info.st_mode))
        shot.bytes = readRange(path, Inventory::kSlotTableOffset, 2 * Inventory::kSlotCount)
            + readRange(path, info.st_size - 4096, 4096);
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

// A state file that begins like a Zstandard archive and is otherwise of full size.
QByteArray archiveImage()
{
    QByteArray image = patternImage();
    image.replace(0, 4, QByteArray(Common::kZstandardMagic, 4));
    return image;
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
    // Makes the file of the row at `path`; a link to a state also makes its target.
    QString make(Hostile kind, const QString &name) const;
    void chooseSomething();
    void checkChoicesKept();

    TestSupport::WindowFixture<ItemWindow> m_fixture;
    QString m_target; // the state a link points to
};

void TestHostileFiles::initTestCase()
{
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestHostileFiles::init()
{
    QVERIFY(m_fixture.setUp());
    m_target = m_fixture.folder->create(QStringLiteral("target.zs1"), patternImage());
    QVERIFY(!m_target.isEmpty());
}

void TestHostileFiles::cleanup()
{
    m_fixture.tearDown();
}

void TestHostileFiles::hostileFiles()
{
    QTest::addColumn<Hostile>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("says"); // empty: the file is taken

    QTest::newRow("named pipe") << Hostile::Pipe << QStringLiteral("pipe.zst")
                                << QStringLiteral("is a named pipe, not a saved state.");
    QTest::newRow("link to /dev/zero") << Hostile::Device << QStringLiteral("zero.zst")
                                       << QStringLiteral("is a device, not a saved state.");
    QTest::newRow("3 GiB sparse file")
        << Hostile::Huge << QStringLiteral("huge.zst") << QStringLiteral("too large");
    QTest::newRow("Zstandard archive") << Hostile::Archive << QStringLiteral("backup.tar.zst")
                                       << QStringLiteral("looks like a Zstandard archive");
    QTest::newRow("folder") << Hostile::Folder << QStringLiteral("saves.zst")
                            << QStringLiteral("is a folder, not a saved state.");
    QTest::newRow("link to a saved state")
        << Hostile::LinkToState << QStringLiteral("current.zst") << QString();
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
    case Hostile::Archive:
        return m_fixture.folder->create(name, archiveImage());
    case Hostile::Folder:
        return m_fixture.folder->folder(name);
    case Hostile::LinkToState:
        return m_fixture.folder->link(name, m_target);
    case Hostile::Refused:
        return m_fixture.folder->create(name, Emulators::refusedBytes(QTest::currentDataTag()));
    }
    return {};
}

// A choice in each list's boxes and a search result, to be found again afterwards.
void TestHostileFiles::chooseSomething()
{
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_2"))->setCurrentIndex(9);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_12"))->setCurrentIndex(150);
    QTest::keyClicks(
        child<QLineEdit>(*m_fixture.window, QStringLiteral("txtFind")), QStringLiteral("key"));
    click(*m_fixture.window, QStringLiteral("cmdFind"));
}

void TestHostileFiles::checkChoicesKept()
{
    QCOMPARE(child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_2"))->currentIndex(), 9);
    QCOMPARE(
        child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_12"))->currentIndex(), 150);
    for (int k : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) {
        QCOMPARE(child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_%1").arg(k))
                     ->currentIndex(),
            -1);
    }
    QCOMPARE(child<QLineEdit>(*m_fixture.window, QStringLiteral("txtFind"))->text(),
        QStringLiteral("key"));
    QVERIFY(!child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text().isEmpty());
    QVERIFY(m_fixture.window->useFirst16());
    QVERIFY(m_fixture.window->isEnabled());
}

// File/Open of the file: refused with one warning, or (a link to a state) taken.
void TestHostileFiles::open()
{
    QFETCH(Hostile, kind);
    QFETCH(QString, name);
    QFETCH(QString, says);

    const QByteArray goodBefore = patternImage();
    const QString good = m_fixture.folder->create(QStringLiteral("good.zs1"), goodBefore);
    WindowSupport::open(*m_fixture.window, good);
    QCOMPARE(m_fixture.window->currentFile(), good);
    chooseSomething();
    const QString label = child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text();

    const QString path = make(kind, name);
    QVERIFY(!path.isEmpty());
    const Snapshot before = snapshotOf(path);
    const Snapshot targetBefore = snapshotOf(m_target);

    QElapsedTimer clock;
    clock.start();
    {
        const Watchdog watchdog("File/Open");
        WindowSupport::open(*m_fixture.window, path);
    }
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    checkChoicesKept();
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text(), label);

    if (says.isEmpty()) {
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        QCOMPARE(m_fixture.window->currentFile(), path);
        QVERIFY(snapshotOf(path) == before);
        QVERIFY(snapshotOf(m_target) == targetBefore);
        WindowSupport::save(*m_fixture.window);
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        // Save wrote the target; the link is still the same link.
        QCOMPARE(snapshotOf(path).type, mode_t(S_IFLNK));
        QCOMPARE(QFile::symLinkTarget(path), m_target);
        const QByteArray written = readFile(m_target);
        QCOMPARE(slotOf(written, 2), qMakePair(10, 196));
        QCOMPARE(slotOf(written, 12), qMakePair(150, 197));
        QCOMPARE(outsideTable(written), outsideTable(patternImage()));
        QCOMPARE(readFile(good), goodBefore);
        return;
    }

    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Could not open the saved state"));
    QVERIFY2(shown.text.contains(Common::quotedPath(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(says), qPrintable(shown.text));
    // A refused Open leaves the current file as it was: Save still writes there.
    QCOMPARE(m_fixture.window->currentFile(), good);
    {
        const Watchdog watchdog("File/Save after a refused Open");
        WindowSupport::save(*m_fixture.window);
    }
    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const QByteArray written = readFile(good);
    QCOMPARE(slotOf(written, 2), qMakePair(10, 196));
    QCOMPARE(slotOf(written, 12), qMakePair(150, 197));
    QCOMPARE(outsideTable(written), outsideTable(goodBefore));

    const Snapshot after = snapshotOf(path);
    QVERIFY2(
        after == before, qPrintable(describe(before) + QLatin1String(" -> ") + describe(after)));
    QVERIFY(snapshotOf(m_target) == targetBefore);
}

// File/Save after the current file was replaced on the disk by the file of the row.
void TestHostileFiles::save()
{
    QFETCH(Hostile, kind);
    QFETCH(QString, name);
    QFETCH(QString, says);

    const QString path = m_fixture.folder->create(name, patternImage());
    QVERIFY(!path.isEmpty());
    WindowSupport::open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);
    chooseSomething();
    const QString label = child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text();

    QVERIFY(QFile::remove(path));
    QCOMPARE(make(kind, name), path);
    const Snapshot before = snapshotOf(path);
    const Snapshot targetBefore = snapshotOf(m_target);

    QElapsedTimer clock;
    clock.start();
    {
        const Watchdog watchdog("File/Save");
        WindowSupport::save(*m_fixture.window);
    }
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    checkChoicesKept();
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text(), label);
    QCOMPARE(m_fixture.window->currentFile(), path);

    if (says.isEmpty()) {
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        QCOMPARE(snapshotOf(path).type, mode_t(S_IFLNK));
        QCOMPARE(QFile::symLinkTarget(path), m_target);
        const QByteArray written = readFile(m_target);
        QCOMPARE(slotOf(written, 2), qMakePair(10, 196));
        QCOMPARE(slotOf(written, 12), qMakePair(150, 197));
        QCOMPARE(outsideTable(written), outsideTable(patternImage()));
        return;
    }

    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Could not save the saved state"));
    QVERIFY2(shown.text.contains(Common::quotedPath(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(says), qPrintable(shown.text));

    const Snapshot after = snapshotOf(path);
    QVERIFY2(
        after == before, qPrintable(describe(before) + QLatin1String(" -> ") + describe(after)));
    QVERIFY(snapshotOf(m_target) == targetBefore);
    // Nothing was left beside it either.
    QCOMPARE(QDir(m_fixture.folder->path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
        2);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
