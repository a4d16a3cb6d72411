#pragma once

#include <QString>
#include <QtGlobal>

// What the storage of a state asks of the file system, in one portable
// interface: what a path names, a file opened without waiting, a new file made
// only if none is there, flushed to the disk and renamed over another in one
// step, a lock that the system lets go when its process ends, a file's
// permissions, and the system's own words for a failure. Each platform
// answers in a file of its own beside this one (file_system_posix.cpp,
// file_system_windows.cpp); nothing else of the editors calls the system.
// Files are C runtime descriptors on both, so that Qt's QFile can take them.
namespace Common::FileSystem {

// A call that failed, in the system's words, with what it means to a Save.
struct SystemError {
    enum class Kind {
        None,
        Missing, // nothing has that name
        Denied,  // read-only, or no permission
        InUse,   // another program holds it open and shares it with nobody (Windows)
        Exists,  // a new file's name is taken
        Other,
    };
    Kind kind = Kind::None;
    QString words;
    [[nodiscard]] bool failed() const { return kind != Kind::None; }
};

enum class FileKind { Regular, Folder, Pipe, Socket, Device, Link, Other };

struct FileFacts {
    FileKind kind = FileKind::Other;
    qint64 size = 0;
    SystemError error;
};

// What the path names, through a symbolic link or not.
enum class Links { Follow, Keep };
[[nodiscard]] FileFacts factsOf(const QString &path, Links links = Links::Follow);
// What an open file is, whatever its name names by now.
[[nodiscard]] FileFacts factsOf(int fd);

// Opens a file to read (and, when asked, to write) without waiting on a pipe
// or a device, never making one, and sharing it with other programs as they
// share it with us. A descriptor, or -1 with the error.
[[nodiscard]] int openExisting(const QString &path, bool forWriting, SystemError &error);
// Makes a new file for writing, only if nothing has that name, never through a
// link, readable and writable by its owner only until its mode is set.
[[nodiscard]] int createNew(const QString &path, SystemError &error);
void closeFile(int fd);

// Whether this user may change the file (a read-only file may still be
// renamed over, so the editors ask first).
[[nodiscard]] SystemError writeAccessOf(const QString &path);
// The bits of the file's mode for its owner, group and others; -1 when
// unknown. Where the system has none (Windows), 0666, or 0444 for a
// read-only file.
[[nodiscard]] int permissionBitsOf(const QString &path);
[[nodiscard]] int permissionBitsOf(int fd);
[[nodiscard]] SystemError givePermissionBits(int fd, int bits);

// Everything written to the file is on the disk.
[[nodiscard]] SystemError flushToDisk(int fd);
// `from` takes the place of `to` in one step: whoever opens `to` finds its
// old bytes or its new ones, never a mix.
[[nodiscard]] SystemError replace(const QString &from, const QString &to);
[[nodiscard]] SystemError remove(const QString &path);

// A lock file: opened (made if missing), locked without waiting, and removed
// while still locked on release. The system lets the lock go when the process
// ends, however it ends.
[[nodiscard]] int openLockFile(const QString &path, SystemError &error);
[[nodiscard]] bool tryLock(int fd);
// Whether the locked file is still the one the path names: a lock file its
// holder removed on its way out is no lock.
[[nodiscard]] bool stillNamedBy(int fd, const QString &path);
// Removes the locked file while it is still locked, then closes it.
void removeAndClose(int fd, const QString &path);

} // namespace Common::FileSystem
