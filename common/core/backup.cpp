#include "common/core/backup.h"

#include "common/core/atomic_file.h"
#include "common/core/file_system.h"
#include "common/core/state_file.h"

namespace Common {

QString backupPathOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

Failure writeBackup(const QString &path, const QByteArray &original)
{
    const QString backup = backupPathOf(path);
    // A link, a folder or a pipe of that name is nobody's old backup: never
    // written through or replaced.
    const FileSystem::FileFacts facts = FileSystem::factsOf(backup, FileSystem::Links::Keep);
    Failure failure;
    if (!facts.error.failed() && facts.kind != FileSystem::FileKind::Regular) {
        failure.cause = WriteCause::InTheWay;
        failure.other = backup;
    } else {
        AtomicFile file(backup);
        failure = writeWhole(file, original, permissionBitsOf(path), WriteThrough::File);
        if (!failure.failed())
            return failure;
    }
    failure.kind = FileFailure::BackupFailed;
    failure.path = path;
    return failure;
}

} // namespace Common
