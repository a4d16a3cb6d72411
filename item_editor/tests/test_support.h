#pragma once

// Helpers shared by the item editor's tests: saved-state files in a temporary folder, a
// device that fails part-way, and a way to make permission bits bind for root as well.

#include "process.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace TestSupport {

// A saved state of `size` bytes in which every byte differs from its neighbours, so that
// any byte written by mistake shows.
inline QByteArray patternImage(qsizetype size = 8192)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>((i * 7 + 3) % 251));
    return bytes;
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Code byte and list byte of one inventory slot.
inline std::pair<int, int> slotOf(const QByteArray &image, int slot)
{
    const qsizetype at = Process::SlotTableOffset + 2 * slot;
    return {static_cast<unsigned char>(image.at(at)), static_cast<unsigned char>(image.at(at + 1))};
}

// The image with everything outside the slot table, for comparing what must not change.
inline QByteArray outsideTable(const QByteArray &image)
{
    return image.left(Process::SlotTableOffset) + image.mid(Process::SlotTableEnd);
}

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

// Root ignores permission bits. For the length of this scope a root test process acts as
// the user "nobody", so that a read-only file or folder refuses writes as it would for
// anybody else; for other users nothing changes. binding() tells whether permission bits
// now bind; when they do not, the caller skips.
class PermissionsBind {
public:
    static constexpr uid_t Nobody = 65534;

    PermissionsBind()
    {
        if (::geteuid() != 0) {
            m_binding = true;
            return;
        }
        m_switched = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
        m_binding = m_switched;
    }
    ~PermissionsBind()
    {
        if (m_switched) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;

    bool binding() const { return m_binding; }

private:
    bool m_switched = false;
    bool m_binding = false;
};

// A temporary folder that the other users may enter, for tests that drop to "nobody".
class StateFolder {
public:
    StateFolder()
    {
        if (m_dir.isValid())
            ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // A saved state named `name` holding `bytes`.
    QString create(const QString &name, const QByteArray &bytes) const
    {
        const QString path = filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

private:
    QTemporaryDir m_dir;
};

inline bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

inline mode_t modeOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace TestSupport
