#include "common/core/atomic_file.h"

#include "common/core/file_system.h"

#include <QDir>
#include <QFileInfo>

namespace Common {
namespace {

using FileSystem::SystemError;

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
    SystemError error;
    int fd = FileSystem::createNew(m_newPath, error);
    if (fd < 0 && error.kind == SystemError::Kind::Exists) {
        // Left by a save that was killed: ours by its name, and nobody's
        // state. Anything but a plain file of that name is left alone.
        if (FileSystem::factsOf(m_newPath, FileSystem::Links::Keep).kind
            != FileSystem::FileKind::Regular) {
            m_cause = WriteCause::InTheWay;
            return false;
        }
        (void)FileSystem::remove(m_newPath);
        error = {};
        fd = FileSystem::createNew(m_newPath, error);
    }
    if (fd < 0) {
        if (m_directFallback && error.kind == SystemError::Kind::Denied) {
            // A folder that takes no new file: the file itself, in place.
            setFileName(m_target);
            if (!QFile::open(QIODevice::WriteOnly))
                return false;
            m_direct = true;
            m_pending = true;
            return true;
        }
        setErrorString(error.words);
        return false;
    }
    if (!QFile::open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        FileSystem::closeFile(fd);
        (void)FileSystem::remove(m_newPath);
        return false;
    }
    m_pending = true;
    return true;
}

void AtomicFile::cancelWriting()
{
    close();
    if (m_pending && !m_direct)
        (void)FileSystem::remove(m_newPath);
    m_pending = false;
}

bool AtomicFile::commit()
{
    if (!m_pending)
        return false;
    if (!flush()) {
        const QString reason = errorString();
        cancelWriting();
        setErrorString(reason);
        return false;
    }
    if (const SystemError error = FileSystem::flushToDisk(handle()); error.failed()) {
        cancelWriting();
        setErrorString(error.words);
        return false;
    }
    close();
    m_pending = false;
    if (m_direct)
        return true;
    if (const SystemError error = FileSystem::replace(m_newPath, m_target); error.failed()) {
        (void)FileSystem::remove(m_newPath);
        // Held past the retries (a scanner, a cloud client, an emulator).
        if (error.kind == SystemError::Kind::InUse)
            m_cause = WriteCause::HeldOpen;
        setErrorString(error.words);
        return false;
    }
    return true;
}

} // namespace Common
