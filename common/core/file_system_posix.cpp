// The file system on Linux and other POSIX systems.
#include "common/core/file_system.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common::FileSystem {
namespace {

// Paths reach the system calls in the local file-name encoding that QFile uses, so non-ASCII names
// round-trip as Qt writes them.
QByteArray nameOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Only four codes get a kind of their own here; POSIX reports no InUse, and everything else
// becomes Other. The words are strerror's sentence for the code.
SystemError errorOf(int code)
{
    SystemError error;
    switch (code) {
    case ENOENT:
        error.kind = SystemError::Kind::Missing;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        error.kind = SystemError::Kind::Denied;
        break;
    case EEXIST:
        error.kind = SystemError::Kind::Exists;
        break;
    default:
        error.kind = SystemError::Kind::Other;
        break;
    }
    error.words = QString::fromLocal8Bit(std::strerror(code));
    return error;
}

// Reads errno, so it must come straight after the call that failed, before anything else can
// change it.
SystemError lastError()
{
    return errorOf(errno);
}

// An empty error, whose kind is None, stands for success.
SystemError doneIf(bool done)
{
    return done ? SystemError {} : lastError();
}

// The size is copied for every kind, and a mode matching none of the tests stays Other. Link can
// only come out of lstat, since stat and fstat report the file a link points to.
FileFacts factsOfStat(const struct stat &info)
{
    FileFacts facts;
    facts.size = info.st_size;
    if (S_ISREG(info.st_mode))
        facts.kind = FileKind::Regular;
    else if (S_ISDIR(info.st_mode))
        facts.kind = FileKind::Folder;
    else if (S_ISFIFO(info.st_mode))
        facts.kind = FileKind::Pipe;
    else if (S_ISSOCK(info.st_mode))
        facts.kind = FileKind::Socket;
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        facts.kind = FileKind::Device;
    else if (S_ISLNK(info.st_mode))
        facts.kind = FileKind::Link;
    return facts;
}

} // namespace

// Follow uses stat and Keep uses lstat; on failure the facts are kind Other and size 0, with the
// error.
FileFacts factsOf(const QString &path, Links links)
{
    struct stat info { };
    const int result = links == Links::Follow ? ::stat(nameOf(path).constData(), &info)
                                              : ::lstat(nameOf(path).constData(), &info);
    if (result != 0)
        return {FileKind::Other, 0, lastError()};
    return factsOfStat(info);
}

FileFacts factsOf(int fd)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return {FileKind::Other, 0, lastError()};
    return factsOfStat(info);
}

// O_NONBLOCK keeps open from hanging on a pipe with no writer or on a slow device, and O_NOCTTY
// keeps a terminal from becoming this process's controlling one. There is no O_CREAT, so a missing
// file fails with Missing.
int openExisting(const QString &path, bool forWriting, SystemError &error)
{
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(nameOf(path).constData(), flags);
    if (fd < 0)
        error = lastError();
    return fd;
}

// O_CREAT with O_EXCL fails with EEXIST (Exists) when the name is taken, even by a dangling link.
// The mode 0600 is further narrowed by the umask until givePermissionBits sets it.
int createNew(const QString &path, SystemError &error)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    const int fd = ::open(nameOf(path).constData(), flags, 0600);
    if (fd < 0)
        error = lastError();
    return fd;
}

void closeFile(int fd)
{
    ::close(fd);
}

// access() checks against the real user and group IDs, not the effective ones.
SystemError writeAccessOf(const QString &path)
{
    return doneIf(::access(nameOf(path).constData(), W_OK) == 0);
}

// The mask drops the file type, setuid, setgid and sticky bits: a mode of 0100644 gives 0644.
int permissionBitsOf(const QString &path)
{
    struct stat info { };
    if (::stat(nameOf(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

int permissionBitsOf(int fd)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

SystemError givePermissionBits(int fd, int bits)
{
    return doneIf(::fchmod(fd, mode_t(bits)) == 0);
}

SystemError flushToDisk(int fd)
{
    return doneIf(::fsync(fd) == 0);
}

// rename replaces `to` in one step only within one file system; across two it fails with EXDEV,
// which maps to Other.
SystemError replace(const QString &from, const QString &to)
{
    return doneIf(::rename(nameOf(from).constData(), nameOf(to).constData()) == 0);
}

SystemError remove(const QString &path)
{
    return doneIf(::unlink(nameOf(path).constData()) == 0);
}

// Without O_EXCL an existing lock file is opened as it is, and O_NOFOLLOW refuses one that is a
// symbolic link.
int openLockFile(const QString &path, SystemError &error)
{
    const int fd
        = ::open(nameOf(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        error = lastError();
    return fd;
}

// flock(): the kernel lets the lock go with the last descriptor of it.
bool tryLock(int fd)
{
    // LOCK_NB returns false at once when another open of the file holds the lock, rather than
    // waiting.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Compares the device and inode of the open file with what the path names now, without following a
// link. It is false when the file was removed, or when another file has taken its name.
bool stillNamedBy(int fd, const QString &path)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::lstat(nameOf(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Unlinking only while the path still names this file keeps a newer holder's lock file in place.
// Closing afterwards is what lets the lock go.
void removeAndClose(int fd, const QString &path)
{
    if (stillNamedBy(fd, path))
        ::unlink(nameOf(path).constData());
    ::close(fd);
}

} // namespace Common::FileSystem
