#include "common/core/backup.h"

#include "common/core/atomic_file.h"
#include "common/core/file_system.h"
#include "common/core/state_file.h"

#include <QCoreApplication>

namespace Common {

QString backupPathOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

QString writeBackup(const QString &path, const QByteArray &original)
{
    const QString backup = backupPathOf(path);
    // A link, a folder or a pipe of that name is nobody's old backup: never
    // written through or replaced.
    const FileSystem::FileFacts facts = FileSystem::factsOf(backup, FileSystem::Links::Keep);
    if (!facts.error.failed() && facts.kind != FileSystem::FileKind::Regular)
        return QCoreApplication::translate("StateFile", "%1 is in the way").arg(quotedPath(backup));

    AtomicFile file(backup);
    return writeWhole(file, original, permissionBitsOf(path), WriteThrough::File);
}

QString noBackupQuestion(const QString &path, const QString &reason)
{
    return QCoreApplication::translate(
        "StateFile", "No backup could be made beside %1 (%2). Save without a backup?")
        .arg(quotedPath(path), reason);
}

} // namespace Common
