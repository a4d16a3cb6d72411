#include "common/core/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {
namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a path names, through a symbolic link.
QString targetOf(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

} // namespace

QString newFilePathOf(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.new").arg(info.fileName()));
}

AtomicFile::AtomicFile(const QString &path)
    : m_target(targetOf(path))
    , m_newPath(newFilePathOf(m_target))
{
}

AtomicFile::~AtomicFile()
{
    if (m_pending)
        cancelWriting();
}

bool AtomicFile::openForWriting()
{
    const QByteArray name = QFile::encodeName(m_newPath);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a save that was killed: ours by its name, and nobody's
        // state. Anything but a plain file of that name is left alone.
        struct stat info { };
        if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
            setErrorString(QCoreApplication::translate("StateFile", "“%1” is in the way")
                               .arg(QDir::toNativeSeparators(m_newPath)));
            return false;
        }
        ::unlink(name.constData());
        fd = ::open(name.constData(), flags, 0600);
    }
    if (fd < 0) {
        const int error = errno;
        if (m_directFallback && (error == EACCES || error == EPERM || error == EROFS)) {
            // A folder that takes no new file: the file itself, in place.
            setFileName(m_target);
            if (!QFile::open(QIODevice::WriteOnly))
                return false;
            m_direct = true;
            m_pending = true;
            return true;
        }
        setErrorString(reasonOf(error));
        return false;
    }
    if (!QFile::open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    m_pending = true;
    return true;
}

void AtomicFile::cancelWriting()
{
    close();
    if (m_pending && !m_direct)
        ::unlink(QFile::encodeName(m_newPath).constData());
    m_pending = false;
}

bool AtomicFile::commit()
{
    if (!m_pending)
        return false;
    if (!flush() || ::fsync(handle()) != 0) {
        const QString reason = errorString().isEmpty() ? reasonOf(errno) : errorString();
        cancelWriting();
        setErrorString(reason);
        return false;
    }
    close();
    m_pending = false;
    if (m_direct)
        return true;
    const QByteArray from = QFile::encodeName(m_newPath);
    if (::rename(from.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        ::unlink(from.constData());
        setErrorString(reasonOf(error));
        return false;
    }
    return true;
}

} // namespace Common
