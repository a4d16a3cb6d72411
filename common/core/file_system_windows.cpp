// The file system on Windows: its wide-character calls, with the promises the
// POSIX calls give on Linux, and the system's own words (FormatMessageW).
#include "common/core/file_system.h"

#include <QDir>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <string>

namespace Common::FileSystem {
namespace {

// Past MAX_PATH (260, less room for a file's name in its folder) Windows
// takes a path only as a literal one, "\\?\C:\..." or "\\?\UNC\server\...":
// whole, with backslashes, nothing left to resolve. Shorter paths keep
// Windows' usual reading (its device names among it), as every other
// program of the user's reads them.
constexpr qsizetype kLongestPlainPath = MAX_PATH - 12;

std::wstring wideOf(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() < kLongestPlainPath || native.startsWith(QLatin1String(R"(\\?\)"))
        || native.startsWith(QLatin1String(R"(\\.\)")))
        return native.toStdWString();
    const QString whole = QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
    if (whole.startsWith(QLatin1String(R"(\\)")))
        return (QLatin1String(R"(\\?\UNC\)") + whole.mid(2)).toStdWString();
    return (QLatin1String(R"(\\?\)") + whole).toStdWString();
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The system's sentence, without its full stop and line end, so that it
// reads inside the editors' own sentences as strerror()'s words do.
QString wordsOf(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString words = length > 0 ? QString::fromWCharArray(text, int(length)) : QString();
    ::LocalFree(text);
    words = words.trimmed();
    while (words.endsWith(u'.'))
        words.chop(1);
    if (words.isEmpty())
        words = QStringLiteral("Windows error %1").arg(code);
    return words;
}

SystemError errorOf(DWORD code)
{
    SystemError error;
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        error.kind = SystemError::Kind::Missing;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        error.kind = SystemError::Kind::Denied;
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DELETE_PENDING:
        error.kind = SystemError::Kind::InUse;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        error.kind = SystemError::Kind::Exists;
        break;
    default:
        error.kind = SystemError::Kind::Other;
        break;
    }
    error.words = wordsOf(code);
    return error;
}

SystemError lastError()
{
    return errorOf(::GetLastError());
}

SystemError doneIf(bool done)
{
    return done ? SystemError {} : lastError();
}

// Other programs may read, write, rename and remove a file while we have it
// open, as an emulator expects of its own states.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileFacts factsOfHandle(HANDLE handle)
{
    FileFacts facts;
    switch (::GetFileType(handle)) {
    case FILE_TYPE_PIPE:
        facts.kind = FileKind::Pipe;
        return facts;
    case FILE_TYPE_CHAR:
        facts.kind = FileKind::Device;
        return facts;
    case FILE_TYPE_DISK:
        break;
    default:
        facts.kind = FileKind::Other;
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(handle, &info))
        return {FileKind::Other, 0, lastError()};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        facts.kind = FileKind::Folder;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        facts.kind = FileKind::Link;
    else
        facts.kind = FileKind::Regular;
    facts.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return facts;
}

// A descriptor for the handle, which it then owns; -1 with the error.
int descriptorOf(HANDLE handle, int flags, SystemError &error)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        error = errorOf(ERROR_TOO_MANY_OPEN_FILES);
        ::CloseHandle(handle);
    }
    return fd;
}

} // namespace

FileFacts factsOf(const QString &path, Links links)
{
    // Backup semantics open a folder as well; the handle reads no byte.
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (links == Links::Keep)
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE handle = ::CreateFileW(wideOf(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
        nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {FileKind::Other, 0, lastError()};
    const FileFacts facts = factsOfHandle(handle);
    ::CloseHandle(handle);
    return facts;
}

FileFacts factsOf(int fd)
{
    return factsOfHandle(handleOf(fd));
}

int openExisting(const QString &path, bool forWriting, SystemError &error)
{
    const DWORD access = GENERIC_READ | (forWriting ? GENERIC_WRITE : 0);
    const HANDLE handle = ::CreateFileW(wideOf(path).c_str(), access, kShareAll, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return -1;
    }
    // Windows itself refuses to write a read-only file; Wine run by an
    // administrator may not, so the mark is asked here as well.
    BY_HANDLE_FILE_INFORMATION info {};
    if (forWriting && ::GetFileInformationByHandle(handle, &info)
        && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
        ::CloseHandle(handle);
        error = errorOf(ERROR_ACCESS_DENIED);
        return -1;
    }
    return descriptorOf(handle, forWriting ? _O_RDWR : _O_RDONLY, error);
}

int createNew(const QString &path, SystemError &error)
{
    // CREATE_NEW fails on any name that is taken, a link's included.
    const HANDLE handle = ::CreateFileW(wideOf(path).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return -1;
    }
    return descriptorOf(handle, _O_RDWR, error);
}

void closeFile(int fd)
{
    ::_close(fd);
}

SystemError writeAccessOf(const QString &path)
{
    const DWORD attributes = ::GetFileAttributesW(wideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return errorOf(ERROR_ACCESS_DENIED);
    return {};
}

int permissionBitsOf(const QString &path)
{
    const DWORD attributes = ::GetFileAttributesW(wideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return -1;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

int permissionBitsOf(int fd)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(handleOf(fd), &info))
        return -1;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

// Windows keeps only the read-only mark, and a read-only file is never
// replaced (writeAccessOf refuses it first): the new file keeps its own.
SystemError givePermissionBits(int, int)
{
    return {};
}

SystemError flushToDisk(int fd)
{
    return doneIf(::FlushFileBuffers(handleOf(fd)) != 0);
}

namespace {

// Whether a failed rename may succeed a moment later: a virus scanner, the
// search indexer or a cloud client opens a file just closed for a moment,
// and Windows refuses to rename over (or from) a file so held.
bool heldForAMoment(DWORD code)
{
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION
        || code == ERROR_ACCESS_DENIED;
}

// One attempt: a rename over the old file in one step, written through to
// the disk, as Qt's QSaveFile does (ReplaceFileW would keep more of the old
// file, but it is several steps, which may leave the state under another
// name, and Wine's leaves a temporary file behind each time it fails). What
// the user sees of the old file is given to the new one first, as KeePassXC
// does: its hidden, system, archive and not-indexed marks and the day it
// was made. An explicit access list and alternate streams are not kept.
DWORD replaceOnce(const std::wstring &from, const std::wstring &to)
{
    WIN32_FILE_ATTRIBUTE_DATA old {};
    if (::GetFileAttributesExW(to.c_str(), GetFileExInfoStandard, &old)) {
        const HANDLE replacement = ::CreateFileW(from.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (replacement != INVALID_HANDLE_VALUE) {
            ::SetFileTime(replacement, &old.ftCreationTime, nullptr, nullptr);
            ::CloseHandle(replacement);
        }
        const DWORD marks = old.dwFileAttributes
            & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (marks != 0)
            ::SetFileAttributesW(from.c_str(), marks);
    }
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0)
        return ERROR_SUCCESS;
    return ::GetLastError();
}

// Tried again while another program holds the file for a moment, with
// growing pauses, for about a second in all (as Node's graceful-fs and Git
// for Windows do): `attempt` returns the system's error code.
template<typename Attempt> DWORD retriedWhileHeld(Attempt attempt)
{
    constexpr DWORD kLongestWait = 1000; // milliseconds
    DWORD code = attempt();
    for (DWORD waited = 0, pause = 10; heldForAMoment(code) && waited < kLongestWait; pause *= 2) {
        pause = std::min(pause, kLongestWait - waited);
        ::Sleep(pause);
        waited += pause;
        code = attempt();
    }
    return code;
}

} // namespace

// Past the retries, the system's words for what holds the file.
SystemError replace(const QString &from, const QString &to)
{
    const std::wstring source = wideOf(from);
    const std::wstring target = wideOf(to);
    const DWORD code = retriedWhileHeld([&] { return replaceOnce(source, target); });
    if (code == ERROR_SUCCESS)
        return {};
    SystemError error = errorOf(code);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (heldForAMoment(code) && attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & FILE_ATTRIBUTE_READONLY))
        error.kind = SystemError::Kind::InUse;
    return error;
}

// A new file another program has just opened (a scanner looking at it) is
// removed once it lets go, within the same second.
SystemError remove(const QString &path)
{
    const std::wstring name = wideOf(path);
    const DWORD code = retriedWhileHeld([&]() -> DWORD {
        return ::DeleteFileW(name.c_str()) != 0 ? ERROR_SUCCESS : ::GetLastError();
    });
    return code == ERROR_SUCCESS ? SystemError {} : errorOf(code);
}

int openLockFile(const QString &path, SystemError &error)
{
    const std::wstring name = wideOf(path);
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
        kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        // A lock file its holder is removing cannot be opened until the
        // holder has closed it: that is a lock on its way out, not a folder
        // that takes none.
        if (error.kind == SystemError::Kind::Denied
            && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES)
            error.kind = SystemError::Kind::InUse;
        return -1;
    }
    return descriptorOf(handle, _O_RDWR, error);
}

// LockFileEx on one byte far past the lock file's words, so that one who
// waits can still read who holds it. Windows lets the lock go when the last
// handle closes, and when the process ends.
bool tryLock(int fd)
{
    OVERLAPPED where {};
    where.OffsetHigh = 1;
    return ::LockFileEx(
               handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)
        != 0;
}

// Removing a file another program holds open only marks it; it goes when the
// last handle closes. A lock file so marked is on its way out.
bool stillNamedBy(int fd, const QString &)
{
    FILE_STANDARD_INFO info {};
    if (!::GetFileInformationByHandleEx(handleOf(fd), FileStandardInfo, &info, sizeof info))
        return true;
    return !info.DeletePending;
}

void removeAndClose(int fd, const QString &)
{
    FILE_DISPOSITION_INFO remove {};
    remove.DeleteFile = TRUE;
    ::SetFileInformationByHandle(handleOf(fd), FileDispositionInfo, &remove, sizeof remove);
    ::_close(fd);
}

} // namespace Common::FileSystem
