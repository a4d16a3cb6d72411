#pragma once

// What the tests of both programs need around saved-state files: images,
// files in temporary folders, a device that fails part-way, acting as an
// ordinary user where permissions matter, files that are no saved state, and
// a watchdog that turns a blocked call into a failure.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <QDateTime>
#include <QFileInfo>
#include <sys/types.h> // MinGW's mode_t
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TestSupport {

// What a load or a save through the file layer came to: an error for the
// user, or none.
struct FileResult {
    QString error;
    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// An image of `size` bytes in which every byte differs from its neighbours,
// so that any byte written by mistake shows.
inline QByteArray patternImage(qsizetype size = 8192)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>((i * 7 + 3) % 251));
    return bytes;
}

inline QByteArray randomImage(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray image(qsizetype(size), '\0');
    for (char &b : image)
        b = static_cast<char>(random.bounded(256));
    return image;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef Q_OS_WIN
// Windows keeps one bit of a mode: whether the file is read-only.
inline bool setMode(const QString &path, mode_t mode)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ReadUser;
    if (mode & 0200)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    return QFileInfo(path).isDir() || QFile::setPermissions(path, permissions);
}

// Words the system's own message for a refused write holds: errno's
// "Permission denied", Windows's "Access is denied" (Wine's "Access denied").
inline QString deniedWords()
{
    return QStringLiteral("denied");
}

// What of a mode the system keeps: on Windows only whether it may be written.
inline mode_t asTheSystemKeeps(mode_t mode)
{
    return (mode & 0200) ? 0666 : 0444;
}

inline mode_t modeOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    return info.isWritable() ? 0666 : 0444;
}

inline qint64 modificationTime(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() * 1000000 : 0;
}
#else
inline bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

inline mode_t asTheSystemKeeps(mode_t mode)
{
    return mode;
}

inline QString deniedWords()
{
    return QStringLiteral("Permission denied");
}

inline mode_t modeOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Modification time in nanoseconds, without following a link; 0 if missing.
inline qint64 modificationTime(const QString &path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
#endif

// Everything in a folder by name, hidden entries, links, pipes and devices
// included: what a command must leave as it was, or may add to.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A temporary folder that the other users may enter, for tests that act as
// "nobody".
class StateFolder {
public:
    StateFolder()
    {
        if (m_dir.isValid())
            setMode(m_dir.path(), 0755);
    }
    bool isValid() const { return m_dir.isValid(); }
    // In the system's own form, as a user types or pastes it (C:\…\slot.zst
    // on Windows), and as the editors' messages name it.
    QString path() const { return QDir::toNativeSeparators(m_dir.path()); }
    QString filePath(const QString &name) const
    {
        return QDir::toNativeSeparators(m_dir.filePath(name));
    }

    // A file named `name` holding `bytes`, readable and writable by everyone.
    QString create(const QString &name, const QByteArray &bytes) const
    {
        const QString path = filePath(name);
        if (!writeFile(path, bytes))
            return {};
        setMode(path, 0666);
        return path;
    }

    // Files that are no saved state. Each returns its path, empty on failure.
    QString namedPipe(const QString &name) const
    {
        const QString path = filePath(name);
#ifdef Q_OS_WIN
        return {}; // a Windows file system has no pipes
#else
        return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0 ? path : QString();
#endif
    }
    QString link(const QString &name, const QString &target) const
    {
        const QString path = filePath(name);
        return QFile::link(target, path) ? path : QString();
    }
    // A file of `size` bytes that takes no room on the disk.
    QString sparse(const QString &name, qint64 size) const
    {
        const QString path = filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
    }
    QString folder(const QString &name) const
    {
        const QString path = filePath(name);
        return QDir().mkdir(path) ? path : QString();
    }

private:
    QTemporaryDir m_dir;
};

// Passes the first `limit` bytes on to `target`, then fails every write.
class FailDevice : public QIODevice {
public:
    FailDevice(QIODevice *target, qint64 limit)
        : m_target(target)
        , m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

    qint64 passed() const { return m_passed; }

protected:
    qint64 readData(char * /*data*/, qint64 /*maxSize*/) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 room = m_limit - m_passed;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on the test device"));
            return -1;
        }
        const qint64 n = std::min(size, room);
        const qint64 written = m_target != nullptr ? m_target->write(data, n) : n;
        if (written > 0)
            m_passed += written;
        return written;
    }

private:
    QIODevice *m_target;
    qint64 m_limit;
    qint64 m_passed = 0;
};

// Permission bits do not stop the superuser, and tests often run as root. For
// the length of this scope a root test process acts as the ordinary user
// "nobody", so that a read-only file or folder refuses writes as it would for
// anybody else; for other users nothing changes. binding() tells whether
// permission bits now bind; when they do not, the caller skips.
class AsOrdinaryUser {
public:
#ifdef Q_OS_WIN
    // The read-only mark binds every user of Windows alike.
    AsOrdinaryUser()
    {
        m_binding = true;
    }
#else
    static constexpr uid_t kNobody = 65534;

    AsOrdinaryUser()
    {
        if (::geteuid() != 0) {
            m_binding = true;
            return;
        }
        // The saved IDs stay 0 so that the destructor can switch back.
        m_switched = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
        m_binding = m_switched;
    }
    ~AsOrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int g = ::setresgid(0, 0, 0);
        }
    }
#endif
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    bool binding() const
    {
        return m_binding;
    }

private:
    bool m_switched = false;
    bool m_binding = false;
};

// Ends the test process with a failure when the scope is not left within the
// time given: a call that blocks then fails the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(const char *what, std::chrono::seconds limit = std::chrono::seconds(20))
        : m_thread([this, what, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                std::fprintf(stderr, "FAIL! %s did not return within %lld s: it blocks.\n", what,
                    static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace TestSupport
