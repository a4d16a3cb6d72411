/*
 * Exercises the state-file layer (readStateFile, checkStateFile, writeStateFile and writeBackup)
 * against real files made inside a throwaway StateFolder. Each test builds a path, calls the
 * layer, and then checks two things: the failure sentence returned through sentenceOf, and the
 * file left on disk (its bytes, modification time, mode, link kind and the folder's listing).
 * Calls on pipes, devices and other special files run while a Watchdog is alive.
 * writeFailingPartWayKeepsTheFile installs a failing write wrapper with setWriteWrapper, and it
 * must reset it with an empty wrapper before any later test writes.
 */
#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/formats/foreign_files.h"
#include "common/test_support/state_test_support.h"
#include "common/words/failure_words.h"

#include <QTest>

#include <sys/stat.h>

using namespace TestSupport;

// Reading and writing saved-state files: files that are no saved state are
// refused at once, with their bytes and dates untouched; reads stop at the
// bound; a write that fails keeps the file as it was.
class TestStateFile : public QObject {
    Q_OBJECT

private slots:
    void refusesWhatIsNoSavedState_data();
    void refusesWhatIsNoSavedState();
    void acceptsSizesUpToTheBound_data();
    void acceptsSizesUpToTheBound();
    void checkReadsOnlyTheStart();
    void linkStaysLinkAndTargetIsSaved();
    void hardLinkKeepsTheOldBytes();
    void writeRefusesWhatIsNoRegularFile();
    void writeFailingPartWayKeepsTheFile();
    void readOnlyFileIsRefusedForSave();
    void writtenFilesKeepTheMode_data();
    void writtenFilesKeepTheMode();
};

namespace {

// The first value is the least size and the second is the bound: the refusals below quote "at
// least 64 are needed" and "at most 16777216 bytes (16.0 MiB)", so the 63-byte Short file is one
// byte under the least.
constexpr Common::StateSize kSize {64, 16 * 1024 * 1024};

// Each fixture make() can build; every row of refusesWhatIsNoSavedState_data names one kind.
enum class Kind { NamedPipe, DeviceBehindLink, Oversized, Zstandard, Folder, Missing, Short };

// Returns the path of the fixture; for Missing, only a path inside the folder is returned and
// nothing is created there.
QString make(const StateFolder &dir, Kind kind)
{
    switch (kind) {
    case Kind::NamedPipe:
        return dir.namedPipe(QStringLiteral("pipe.zst"));
    case Kind::DeviceBehindLink:
        return dir.link(QStringLiteral("zero.zst"), QStringLiteral("/dev/zero"));
    case Kind::Oversized:
        // 3 << 30 is 3221225472 bytes, the exact count the Oversized refusal quotes, and it is far
        // over kSize's bound.
        return dir.sparse(QStringLiteral("huge.zst"), qint64(3) << 30);
    case Kind::Zstandard: {
        QByteArray archive = patternImage(4096);
        // Overwrites the first four bytes with kZstandardMagic, so the file's start marks an
        // archive whatever its name says.
        archive.replace(0, 4, QByteArray(Common::kZstandardMagic, 4));
        return dir.create(QStringLiteral("backup.tar.zst"), archive);
    }
    case Kind::Folder:
        return dir.folder(QStringLiteral("folder.zs1"));
    case Kind::Missing:
        return dir.filePath(QStringLiteral("missing.zs1"));
    case Kind::Short:
        return dir.create(QStringLiteral("short.zs1"), patternImage(63));
    }
    // Reached only for a value outside the enum; the empty path then fails the QVERIFY in the
    // test.
    return {};
}

} // namespace

void TestStateFile::refusesWhatIsNoSavedState_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("checkedAtOpen"); // refused by checkStateFile too

    QTest::newRow("named pipe") << Kind::NamedPipe << "is a named pipe, not a saved state." << true;
    QTest::newRow("device behind a link")
        << Kind::DeviceBehindLink << "is a device, not a saved state." << true;
    QTest::newRow("3 GiB sparse file")
        << Kind::Oversized
        << "holds 3221225472 bytes (3.0 GiB), and a saved state has at most "
           "16777216 bytes (16.0 MiB)."
        << true;
    QTest::newRow("Zstandard archive")
        << Kind::Zstandard << "looks like a Zstandard archive, not a saved state." << true;
    QTest::newRow("folder") << Kind::Folder << "is a folder, not a saved state." << true;
    // An empty expectation is contained in every string, so for a missing file only the
    // quoted-path check below has force.
    QTest::newRow("missing file") << Kind::Missing << "" << true;
    // Short is refused by readStateFile but passes checkStateFile, which does not enforce the
    // least size (see checkReadsOnlyTheStart).
    QTest::newRow("too short") << Kind::Short << "at least 64 are needed" << false;
}

void TestStateFile::refusesWhatIsNoSavedState()
{
    QFETCH(Kind, kind);
    QFETCH(QString, says);
    QFETCH(bool, checkedAtOpen);
    const StateFolder dir;
    const QString path = make(dir, kind);
    QVERIFY(!path.isEmpty());
    // Only the two kinds with ordinary content are read beforehand: reading the pipe would wait
    // for a writer, the /dev/zero link never ends, the sparse file is 3 GiB, and a folder or
    // missing path has no bytes.
    const QByteArray before
        = kind == Kind::Zstandard || kind == Kind::Short ? readFile(path) : QByteArray();
    // Taken before any call, so the comparison at the end proves that neither reading, checking
    // nor a refused write touched the file.
    const qint64 dated = modificationTime(path);

    // Both purposes must refuse with the same sentence, and that sentence must quote the path.
    for (const auto purpose : {Common::ReadFor::Open, Common::ReadFor::Save}) {
        const Watchdog watchdog("reading a file that is no saved state");
        const Common::StateImage image = Common::readStateFile(path, kSize, purpose);
        QVERIFY(image.bytes.isEmpty());
        QVERIFY2(Common::sentenceOf(image.failure).contains(says),
            qPrintable(Common::sentenceOf(image.failure)));
        QVERIFY(Common::sentenceOf(image.failure).contains(Common::quotedPath(path)));
    }
    {
        const Watchdog watchdog("checking a file that is no saved state");
        const QString error = Common::sentenceOf(Common::checkStateFile(path, kSize));
        // checkedAtOpen false means checkStateFile reports nothing at all, not merely a different
        // sentence.
        QCOMPARE(error.isEmpty(), !checkedAtOpen);
        if (checkedAtOpen)
            QVERIFY2(error.contains(says), qPrintable(error));
    }
    {
        // The writer itself refuses what is no regular file; the sizes and
        // the contents are the readers' to check.
        const Watchdog watchdog("writing over a file that is no saved state");
        // Zstandard, Short and Oversized are regular files, so a write to them would succeed and
        // change the bytes and date compared below; they are left out of this check.
        if (kind != Kind::Zstandard && kind != Kind::Short && kind != Kind::Oversized)
            QVERIFY(Common::writeStateFile(path, patternImage(64)).failed());
    }
    QCOMPARE(modificationTime(path), dated);
    if (!before.isEmpty())
        QCOMPARE(readFile(path), before);
    // A refused write must not create the missing file.
    QVERIFY(kind != Kind::Missing || !QFile::exists(path));
}

void TestStateFile::acceptsSizesUpToTheBound_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the least") << qint64(64) << true;
    QTest::newRow("one below the bound") << qint64(99) << true;
    QTest::newRow("the bound") << qint64(100) << true;
    QTest::newRow("one above the bound") << qint64(101) << false;
}

void TestStateFile::acceptsSizesUpToTheBound()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    const StateFolder dir;
    const QByteArray bytes = patternImage(size);
    const QString path = dir.create(QStringLiteral("state.zs1"), bytes);
    // A bound of 100 puts the rows exactly at it: 100 bytes is accepted, while 101 is refused with
    // "at most 100 bytes" and yields no bytes.
    const Common::StateImage image = Common::readStateFile(path, {64, 100}, Common::ReadFor::Open);
    QCOMPARE(!image.failed(), accepted);
    QCOMPARE(image.bytes, accepted ? bytes : QByteArray());
    // checkStateFile enforces the upper bound too, even though it ignores the lower one.
    QCOMPARE(!Common::checkStateFile(path, {64, 100}).failed(), accepted);
    if (!accepted)
        QVERIFY2(Common::sentenceOf(image.failure).contains(QStringLiteral("at most 100 bytes")),
            qPrintable(Common::sentenceOf(image.failure)));
}

void TestStateFile::checkReadsOnlyTheStart()
{
    // Opening for Ombrith neither reads the inventory nor needs the whole size.
    const StateFolder dir;
    // Two bytes, far under the least of 64, yet checkStateFile returns an empty sentence and
    // leaves the bytes as they were.
    const QString path = dir.create(QStringLiteral("tiny.zs1"), QByteArray("\x28\xB5", 2));
    QCOMPARE(Common::sentenceOf(Common::checkStateFile(path, kSize)), QString());
    QCOMPARE(readFile(path), QByteArray("\x28\xB5", 2));
}

void TestStateFile::linkStaysLinkAndTargetIsSaved()
{
    const StateFolder dir;
    const QString target = dir.create(QStringLiteral("slot.zs1"), patternImage(128));
    // current.zs1 is a symbolic link to slot.zs1; reading through it must give the target's bytes.
    const QString link = dir.link(QStringLiteral("current.zs1"), target);
    const Common::StateImage image = Common::readStateFile(link, kSize, Common::ReadFor::Save);
    QCOMPARE(Common::sentenceOf(image.failure), QString());
    QCOMPARE(image.bytes, patternImage(128));

    const QByteArray changed = randomImage(128, 7);
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(link, changed)), QString());
    // After the save, the name is still a link to the same target and the new bytes sit in the
    // target, so the writer resolves the link instead of replacing it.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readFile(target), changed);
}

void TestStateFile::hardLinkKeepsTheOldBytes()
{
    // The atomic replace gives the saved name a new file; other names keep
    // the bytes they had.
    const StateFolder dir;
    const QString saved = dir.create(QStringLiteral("slot.zs1"), patternImage(128));
    const QString other = dir.filePath(QStringLiteral("other.zs1"));
    // Makes other.zs1 a second hard link to the same file; ::link returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(saved).constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray changed = randomImage(128, 9);
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(saved, changed)), QString());
    QCOMPARE(readFile(saved), changed);
    QCOMPARE(readFile(other), patternImage(128));
}

void TestStateFile::writeRefusesWhatIsNoRegularFile()
{
    const StateFolder dir;
    const QString pipe = dir.namedPipe(QStringLiteral("pipe.zst"));
    const Watchdog watchdog("writing over a named pipe");
    const QString error = Common::sentenceOf(Common::writeStateFile(pipe, patternImage(64)));
    QVERIFY2(
        error.contains(QStringLiteral("is a named pipe, not a saved state.")), qPrintable(error));
    struct stat info { };
    // lstat rather than stat, so the check sees the path itself; S_ISFIFO proves the pipe was
    // neither removed nor replaced by a regular file.
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

void TestStateFile::writeFailingPartWayKeepsTheFile()
{
    const StateFolder dir;
    const QByteArray before = patternImage(4096);
    const QString path = dir.create(QStringLiteral("slot.zs1"), before);
    // Every write now goes through a FailDevice around the real device; the "No space left"
    // sentence checked below is the one it reports.
    Common::setWriteWrapper([](QIODevice &file) -> std::unique_ptr<QIODevice> {
        return std::make_unique<FailDevice>(&file, 1000);
    });
    const QString error = Common::sentenceOf(Common::writeStateFile(path, randomImage(4096, 3)));
    // Reset before any assertion, so that a failing QVERIFY cannot leave the wrapper in place for
    // later tests.
    Common::setWriteWrapper({});
    QVERIFY2(error.contains(QStringLiteral("No space left on the test device")), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("The file was left as it was.")));
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
}

void TestStateFile::readOnlyFileIsRefusedForSave()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zs1"), patternImage(128));
    // Mode 0444 clears every write bit.
    QVERIFY(setMode(path, 0444));
    const AsOrdinaryUser user;
    // When binding() is false, the user could still write the file, so nothing here would be
    // refused.
    if (!user.binding())
        QSKIP("permission bits do not bind for this user");
    // Opening only reads, so a read-only file is accepted for Open.
    QCOMPARE(Common::sentenceOf(Common::readStateFile(path, kSize, Common::ReadFor::Open).failure),
        QString());
    // Reading for Save, checking and writing all refuse with the same two phrases; checkStateFile
    // therefore checks writability as well as size.
    for (const QString &error :
        {Common::sentenceOf(Common::readStateFile(path, kSize, Common::ReadFor::Save).failure),
            Common::sentenceOf(Common::checkStateFile(path, kSize)),
            Common::sentenceOf(Common::writeStateFile(path, patternImage(64)))}) {
        QVERIFY2(error.contains(QStringLiteral("cannot be opened for writing")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("read-only")), qPrintable(error));
    }
    QCOMPARE(readFile(path), patternImage(128));
}

void TestStateFile::writtenFilesKeepTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("rw-r--r--") << 0644;
    QTest::newRow("rw-r-----") << 0640;
    QTest::newRow("rw-------") << 0600;
    QTest::newRow("rw-rw-r--") << 0664;
    // Only the superuser writes over these; it must not make them writable.
    QTest::newRow("r--r--r--") << 0444;
    QTest::newRow("r--------") << 0400;
}

// The saved state and its backup have the mode the state had, bit for bit,
// whoever saves it.
void TestStateFile::writtenFilesKeepTheMode()
{
    QFETCH(int, mode);
    // 0200 is the owner's write bit: for 0644 & 0200 the result is 0200, which runs the test,
    // while 0444 & 0200 is 0, which is skipped unless the effective user id is 0.
    if ((mode & 0200) == 0 && ::geteuid() != 0)
        QSKIP("only the superuser may write a read-only file");
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zs1"), patternImage(128));
    QVERIFY(setMode(path, mode_t(mode)));
    // The backup is written first, so it exists beside the path when its mode is compared at the
    // end.
    QCOMPARE(Common::sentenceOf(Common::writeBackup(path, patternImage(128))), QString());
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, randomImage(128, 5))), QString());
    QCOMPARE(readFile(path), randomImage(128, 5));
    // The write replaces the file with a new one (see hardLinkKeepsTheOldBytes), so this proves
    // the new file is given the old mode, read-only bits included.
    QCOMPARE(modeOf(path), mode_t(mode));
    QCOMPARE(modeOf(Common::backupPathOf(path)), mode_t(mode));
}

// Builds main() for these slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStateFile)
#include "tst_state_file.moc"
