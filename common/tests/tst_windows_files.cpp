// Saved-state files on Windows: every form a path takes there reads and saves
// the same file; a read-only file, one another program holds open, and a Save
// whose process is ended at any moment each leave the file with old bytes or
// new ones, never a mix, and nothing else behind.
#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/core/state_lock.h"
#include "common/test_support/state_test_support.h"
#include "common/words/failure_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <windows.h>

#include <limits>
#include <memory>
#include <thread>

using namespace TestSupport;

namespace {

constexpr Common::StateSize kSize {64, 16 * 1024 * 1024};
// Set in the environment of the test's own child: where it ends itself.
constexpr char kKillAt[] = "TARNVEIL_TEST_KILL_AT";
constexpr char kKillPath[] = "TARNVEIL_TEST_KILL_PATH";

const QByteArray &oldBytes()
{
    static const QByteArray bytes = patternImage(8192);
    return bytes;
}

QByteArray newBytes()
{
    QByteArray bytes = oldBytes();
    for (char &b : bytes)
        b = char(~b);
    return bytes;
}

// Passes the Save's bytes to its file and ends the process, as the Task
// Manager or a power cut would, once `stopAt` of them have gone through.
class EndingDevice : public QIODevice {
public:
    EndingDevice(QIODevice &target, qint64 stopAt)
        : m_target(target)
        , m_stopAt(stopAt)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 n = std::min(size, m_stopAt - m_passed);
        if (n > 0 && m_target.write(data, n) != n)
            return -1;
        m_passed += n;
        if (m_passed >= m_stopAt) {
            m_target.waitForBytesWritten(-1);
            ::TerminateProcess(::GetCurrentProcess(), 9);
        }
        return n;
    }

private:
    QIODevice &m_target;
    qint64 m_stopAt;
    qint64 m_passed = 0;
};

// The child: saves the new bytes and is ended where the environment says
// (a byte count; "after" ends it once the Save has returned).
int saveAndEnd()
{
    const QString path = qEnvironmentVariable(kKillPath);
    const QString at = qEnvironmentVariable(kKillAt);
    if (at != QLatin1String("after")) {
        const qint64 stopAt = at.toLongLong();
        Common::setWriteWrapper([stopAt](QIODevice &file) -> std::unique_ptr<QIODevice> {
            return std::make_unique<EndingDevice>(file, stopAt);
        });
    }
    const QString error = Common::sentenceOf(Common::writeStateFile(path, newBytes()));
    ::TerminateProcess(::GetCurrentProcess(), error.isEmpty() ? 9 : 3);
    return 3;
}

// The folder's entries other than the state itself.
QStringList leftBeside(const QString &folder, const QString &state)
{
    QStringList entries = entriesOf(folder);
    entries.removeAll(QFileInfo(state).fileName());
    return entries;
}

// Another program holding a file open for a while, sharing its reading and
// writing but not its removal, as a virus scanner, the search indexer or a
// cloud client does with a file just closed.
class Holder {
public:
    Holder(const QString &path, int milliseconds)
        : m_handle(::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
            GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr))
        , m_thread([this, milliseconds] {
            ::Sleep(DWORD(milliseconds));
            if (m_handle != INVALID_HANDLE_VALUE)
                ::CloseHandle(m_handle);
        })
    {
    }
    ~Holder() { m_thread.join(); }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    [[nodiscard]] bool holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
    std::thread m_thread;
};

// A path `length` characters long at least, in folders of names outside
// ASCII below `root`.
QString deepPath(const QString &root, int length, const QString &name)
{
    QString folder = root;
    for (int i = 0; folder.size() + 1 + name.size() < length; ++i)
        folder += QStringLiteral("/Spielstände ★ %1 – Ähre").arg(i, 3, 10, QLatin1Char('0'));
    return folder + u'/' + name;
}

FILETIME creationTimeOf(const QString &path)
{
    FILETIME created {};
    const HANDLE handle = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
        FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr);
    ::GetFileTime(handle, &created, nullptr, nullptr);
    ::CloseHandle(handle);
    return created;
}

} // namespace

class TestWindowsFiles : public QObject {
    Q_OBJECT

private slots:
    void pathFormsReachTheFile_data();
    void pathFormsReachTheFile();
    void archiveEntryAfterADriveLetter_data();
    void archiveEntryAfterADriveLetter();
    void readOnlyFileIsRefused();
    void fileHeldOpenIsRefused_data();
    void fileHeldOpenIsRefused();
    void saveEndedMidwayLeavesOldOrNew_data();
    void saveEndedMidwayLeavesOldOrNew();
    void fileHeldForAMomentIsWaitedFor_data();
    void fileHeldForAMomentIsWaitedFor();
    void saveKeepsWhatTheFileHad();
    void deepPathSavesWithItsBackup_data();
    void deepPathSavesWithItsBackup();
};

void TestWindowsFiles::pathFormsReachTheFile_data()
{
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("form");

    QTest::newRow("drive letter, backslashes") << ""
                                               << "slot.zst"
                                               << "native";
    QTest::newRow("drive letter, forward slashes") << ""
                                                   << "slot.zst"
                                                   << "qt";
    QTest::newRow("names outside ASCII")
        << QStringLiteral("Spielstände ★") << QStringLiteral("Ähre – Åsa.zs1") << "native";
    QTest::newRow("drive-relative (C:slot.zst)") << ""
                                                 << "slot.zst"
                                                 << "drive-relative";
    QTest::newRow("long-path prefix (\\\\?\\C:\\…)") << ""
                                                     << "slot.zst"
                                                     << "long";
    // The same drive as a network share: \\localhost\C$\…
    QTest::newRow("UNC path (\\\\localhost\\C$\\…)") << ""
                                                     << "slot.zst"
                                                     << "unc";
}

void TestWindowsFiles::pathFormsReachTheFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, form);
    const StateFolder dir;
    QVERIFY(dir.isValid());
    const QString where = folder.isEmpty() ? dir.path() : dir.filePath(folder);
    QVERIFY(QDir().mkpath(where));
    const QString file = QDir(where).filePath(name);
    QVERIFY(writeFile(file, oldBytes()));

    QString path = QDir::toNativeSeparators(file);
    const QString savedDir = QDir::currentPath();
    if (form == QLatin1String("qt")) {
        path = QDir::fromNativeSeparators(file);
    } else if (form == QLatin1String("unc")) {
        path = QStringLiteral("\\\\localhost\\") + QDir::toNativeSeparators(file).at(0)
            + QStringLiteral("$") + QDir::toNativeSeparators(file).mid(2);
        if (!QFileInfo::exists(path))
            QSKIP("this system serves no administrative share \\\\localhost\\C$ (Wine serves "
                  "none); on Windows the row runs");
    } else if (form == QLatin1String("drive-relative")) {
        QVERIFY(QDir::setCurrent(where));
        path = file.left(2) + name;
    } else if (form == QLatin1String("long")) {
        path = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(file);
    }

    const Common::StateImage read = Common::readStateFile(path, kSize, Common::ReadFor::Open);
    QVERIFY2(!read.failed(), qPrintable(Common::sentenceOf(read.failure)));
    QCOMPARE(read.bytes, oldBytes());
    const QString error = Common::sentenceOf(Common::writeStateFile(path, newBytes()));
    QDir::setCurrent(savedDir);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(file), newBytes());
    QCOMPARE(leftBeside(where, file), QStringList());
}

void TestWindowsFiles::archiveEntryAfterADriveLetter_data()
{
    QTest::addColumn<QString>("suffix"); // after the file's native path
    QTest::addColumn<bool>("entry");

    QTest::newRow("an archive's entry") << ":Quick/Slot 2.bst" << true;
    QTest::newRow("the file alone") << "" << false;
}

void TestWindowsFiles::archiveEntryAfterADriveLetter()
{
    QFETCH(QString, suffix);
    QFETCH(bool, entry);
    const StateFolder dir;
    const QString archive = dir.create(QStringLiteral("game.bsz"), oldBytes());
    QVERIFY(!archive.isEmpty());
    const QString native = QDir::toNativeSeparators(archive);
    QCOMPARE(native.at(1), u':'); // the drive's colon, which no entry follows

    const Common::StatePath chosen = Common::statePathOf(native + suffix);
    QCOMPARE(chosen.file, native);
    QCOMPARE(chosen.entry, entry ? suffix.mid(1) : QString());
}

void TestWindowsFiles::readOnlyFileIsRefused()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), oldBytes());
    QVERIFY(setMode(path, 0444));

    const QString error = Common::sentenceOf(Common::writeStateFile(path, newBytes()));
    QVERIFY(error.contains(QLatin1String("read-only")));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readFile(path), oldBytes());
    QCOMPARE(leftBeside(dir.path(), path), QStringList());
    QVERIFY(setMode(path, 0666));
}

void TestWindowsFiles::fileHeldOpenIsRefused_data()
{
    QTest::addColumn<int>("sharing"); // what the other program shares of it
    QTest::addColumn<bool>("readable");

    QTest::newRow("shared with nobody") << 0 << false;
    QTest::newRow("shared for reading only") << int(FILE_SHARE_READ) << true;
}

// An emulator may hold its state open while it runs: whatever it shares, the
// file keeps its bytes and the words say what to do.
void TestWindowsFiles::fileHeldOpenIsRefused()
{
    QFETCH(int, sharing);
    QFETCH(bool, readable);
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), oldBytes());
    const HANDLE held = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
        GENERIC_READ | GENERIC_WRITE, DWORD(sharing), nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);

    const Common::StateImage opened = Common::readStateFile(path, kSize, Common::ReadFor::Open);
    QCOMPARE(!opened.failed(), readable);
    const Common::StateImage forSave = Common::readStateFile(path, kSize, Common::ReadFor::Save);
    QVERIFY(Common::sentenceOf(forSave.failure)
                .contains(QLatin1String("held open by another program")));
    const QString error = Common::sentenceOf(Common::writeStateFile(path, newBytes()));
    QVERIFY(!error.isEmpty());
    ::CloseHandle(held);

    QCOMPARE(readFile(path), oldBytes());
    QCOMPARE(leftBeside(dir.path(), path).join(u','), QString());
    // Once the other program lets it go, the Save goes through.
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, newBytes())), QString());
    QCOMPARE(readFile(path), newBytes());
}

void TestWindowsFiles::saveEndedMidwayLeavesOldOrNew_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("saved");

    QTest::newRow("before the first byte") << "0" << false;
    QTest::newRow("after one byte") << "1" << false;
    QTest::newRow("halfway") << QString::number(oldBytes().size() / 2) << false;
    QTest::newRow("after the last byte, before the rename")
        << QString::number(oldBytes().size()) << false;
    QTest::newRow("after the Save returned") << "after" << true;
}

void TestWindowsFiles::saveEndedMidwayLeavesOldOrNew()
{
    QFETCH(QString, at);
    QFETCH(bool, saved);
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), oldBytes());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKillAt), at);
    environment.insert(QString::fromLatin1(kKillPath), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 9); // ended, not failed

    QCOMPARE(readFile(path), saved ? newBytes() : oldBytes());
    // What an ended Save leaves is its own new file at most, which the next
    // Save takes away.
    const QStringList left = leftBeside(dir.path(), path);
    QVERIFY(left.isEmpty() || left == QStringList {QStringLiteral(".slot.zst.new")});
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, newBytes())), QString());
    QCOMPARE(readFile(path), newBytes());
    QCOMPARE(leftBeside(dir.path(), path), QStringList());
}

void TestWindowsFiles::fileHeldForAMomentIsWaitedFor_data()
{
    QTest::addColumn<bool>("temporary"); // the Save's new file held, or the state
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<bool>("saved");

    QTest::newRow("the state, 300 ms") << false << 300 << true;
    QTest::newRow("the state, 3 s") << false << 3000 << false;
    QTest::newRow("the new file, 300 ms") << true << 300 << true;
    QTest::newRow("the new file, 3 s") << true << 3000 << false;
}

// A scanner that opens a file for a moment does not fail a Save; one that
// holds it longer fails it in words, and the state keeps its bytes.
void TestWindowsFiles::fileHeldForAMomentIsWaitedFor()
{
    QFETCH(bool, temporary);
    QFETCH(int, milliseconds);
    QFETCH(bool, saved);
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), oldBytes());
    const QString newFile = dir.filePath(QStringLiteral(".slot.zst.new"));
    std::unique_ptr<Holder> holder;
    if (temporary) {
        // Held from the moment the Save writes into it.
        Common::setWriteWrapper([&](QIODevice &file) -> std::unique_ptr<QIODevice> {
            holder = std::make_unique<Holder>(newFile, milliseconds);
            return std::make_unique<EndingDevice>(file, std::numeric_limits<qint64>::max());
        });
    } else {
        holder = std::make_unique<Holder>(path, milliseconds);
    }
    QElapsedTimer timer;
    timer.start();
    const QString error = Common::sentenceOf(Common::writeStateFile(path, newBytes()));
    const qint64 took = timer.elapsed();
    Common::setWriteWrapper({});
    QVERIFY(holder && holder->holds());
    holder.reset();
    qInfo("%s after %lld ms: %s", saved ? "saved" : "refused", took, qPrintable(error));

    QCOMPARE(error.isEmpty(), saved);
    QCOMPARE(readFile(path), saved ? newBytes() : oldBytes());
    QVERIFY(took < 2500);
    if (!saved)
        QVERIFY2(error.contains(QLatin1String("another process"))
                || error.contains(QLatin1String("another program")),
            qPrintable(error));
    // A new file still held when the Save gave up is the only thing it may
    // leave, and the next Save takes it away.
    const QStringList left = leftBeside(dir.path(), path);
    QVERIFY2(left.isEmpty() || (temporary && !saved && left == QStringList {".slot.zst.new"}),
        qPrintable(left.join(u',')));
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, newBytes())), QString());
    QCOMPARE(leftBeside(dir.path(), path), QStringList());
}

// The state stays the user's file: a hidden one stays hidden, and it keeps
// the day it was made.
void TestWindowsFiles::saveKeepsWhatTheFileHad()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), oldBytes());
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle
        = ::CreateFileW(name.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(handle != INVALID_HANDLE_VALUE);
    FILETIME longAgo {};
    longAgo.dwHighDateTime = 0x01D00000; // in 2014
    QVERIFY(::SetFileTime(handle, &longAgo, nullptr, nullptr));
    ::CloseHandle(handle);
    QVERIFY(::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN));

    // Wine on Linux keeps no creation time of its own: it reports another.
    const bool keepsCreation = creationTimeOf(path).dwHighDateTime == longAgo.dwHighDateTime;

    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, newBytes())), QString());
    QCOMPARE(readFile(path), newBytes());
    QVERIFY(::GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    QCOMPARE(leftBeside(dir.path(), path), QStringList());
    if (!keepsCreation)
        QSKIP("this file system keeps no creation time (Wine on Linux); on Windows it is checked");
    const FILETIME created = creationTimeOf(path);
    QCOMPARE(created.dwHighDateTime, longAgo.dwHighDateTime);
    QCOMPARE(created.dwLowDateTime, longAgo.dwLowDateTime);
}

void TestWindowsFiles::deepPathSavesWithItsBackup_data()
{
    QTest::addColumn<int>("length");

    QTest::newRow("300 characters") << 300;
    QTest::newRow("1,000 characters") << 1000;
}

// Past MAX_PATH a state still opens, saves under its lock and keeps its
// backup, as the Save of a window or of tarnveil-cli does it.
void TestWindowsFiles::deepPathSavesWithItsBackup()
{
    QFETCH(int, length);
    const StateFolder dir;
    const QString path
        = QDir::toNativeSeparators(deepPath(dir.path(), length, QStringLiteral("Ähre.zst")));
    QVERIFY(path.size() >= length);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(writeFile(path, oldBytes()));

    const Common::StateImage read = Common::readStateFile(path, kSize, Common::ReadFor::Open);
    QVERIFY2(!read.failed(), qPrintable(Common::sentenceOf(read.failure)));
    QCOMPARE(read.bytes, oldBytes());
    const Common::StateLock lock(path, std::chrono::milliseconds(0));
    QVERIFY(lock.locked());
    QVERIFY(QFileInfo::exists(Common::lockPathOf(path)));
    QCOMPARE(Common::sentenceOf(Common::writeBackup(path, read.bytes)), QString());
    QCOMPARE(Common::sentenceOf(Common::writeStateFile(path, newBytes())), QString());
    QCOMPARE(readFile(path), newBytes());
    QCOMPARE(readFile(Common::backupPathOf(path)), oldBytes());
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kKillAt))
        return saveAndEnd();
    TestWindowsFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows_files.moc"
