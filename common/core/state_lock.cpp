#include "common/core/state_lock.h"

#include "common/core/file_system.h"
#include "common/formats/foreign_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace Common {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(25);

// What the lock file says of its holder: its program and process, or
// nobody known (another of these editors, letting it go).
LockHolder holderOf(int fd)
{
    QFile file;
    QByteArray text;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        text = file.read(512);
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    bool number = false;
    const qint64 process = lines.value(1).toLongLong(&number);
    if (lines.size() < 3 || lines[0] != QLatin1String(kLockMagic) || !number)
        return {};
    return {lines[2], process};
}

} // namespace

QString lockPathOf(const QString &statePath)
{
    const QFileInfo info(statePath);
    return info.dir().filePath(QStringLiteral(".%1.lock").arg(info.fileName()));
}

StateLock::StateLock(const QString &statePath, std::chrono::milliseconds patience)
    : m_path(lockPathOf(statePath))
{
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!tryOnce() && std::chrono::steady_clock::now() < until)
        QThread::msleep(quint64(kPollInterval.count()));
}

bool StateLock::tryOnce()
{
    FileSystem::SystemError error;
    const int fd = FileSystem::openLockFile(m_path, error);
    if (fd < 0 && error.kind == FileSystem::SystemError::Kind::InUse) {
        // Its holder is letting it go this very moment.
        m_holder = {};
        return false;
    }
    if (fd < 0) {
        // No lock file can be made here: no writer of ours can lock, so
        // none is kept waiting.
        m_locked = true;
        m_holder = {};
        return true;
    }
    if (!FileSystem::tryLock(fd)) {
        m_holder = holderOf(fd);
        FileSystem::closeFile(fd);
        return false;
    }
    if (!FileSystem::stillNamedBy(fd, m_path)) {
        FileSystem::closeFile(fd);
        m_holder = {};
        return false;
    }
    const QByteArray owner = QByteArray(kLockMagic) + '\n'
        + QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n';
    // Should this fail, the lock holds all the same; only its words for a
    // waiter are missing.
    QFile file;
    if (file.open(fd, QIODevice::ReadWrite, QFileDevice::DontCloseHandle) && file.resize(0))
        file.write(owner);
    m_fd = fd;
    m_locked = true;
    m_holder = {};
    return true;
}

StateLock::~StateLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that whoever opens it next makes a new one.
    FileSystem::removeAndClose(m_fd, m_path);
}

} // namespace Common
