#include "common/core/state_save.h"

#include <QCoreApplication>

#include "common/core/backup.h"
#include "common/core/state_lock.h"

namespace Common {

SaveResult saveState(const QString &path, const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result;
    const StateLock lock(path, options.file.waitForLock);
    if (!lock.locked()) {
        result.outcome = SaveStateOutcome::Locked;
        result.message = QCoreApplication::translate("StateFile",
            "%1 is being saved by %2 just now. Nothing was saved; "
            "try again in a moment.")
                             .arg(quotedPath(path), lock.holder());
        return result;
    }

    // Read again for the save, so that only the fields change of what the
    // file holds now. A dry run never writes, so it asks no more than Open.
    StateImage state = readStateFile(
        path, options.size, options.dryRun ? ReadFor::Open : ReadFor::Save, options.file.entry);
    if (!state.error.isEmpty()) {
        result.message = state.error;
        return result;
    }
    result.before = state.bytes;
    EncodedImage encoded = patch.applyTo(state.bytes);
    if (!encoded.ok()) {
        result.outcome = SaveStateOutcome::ValueRefused;
        result.message = QCoreApplication::translate("StateFile", "Nothing was saved. %1")
                             .arg(encoded.refusal);
        return result;
    }
    result.after = std::move(encoded.image);
    const bool changes = result.after != result.before;
    if (options.dryRun) {
        result.outcome = changes ? SaveStateOutcome::WouldSave : SaveStateOutcome::Unchanged;
        return result;
    }
    if (!changes && !options.file.writeUnchanged) {
        result.outcome = SaveStateOutcome::Unchanged;
        return result;
    }
    if (options.file.backup) {
        if (const QString reason = writeBackup(path, state.fileBytes()); !reason.isEmpty()) {
            result.outcome = SaveStateOutcome::BackupFailed;
            result.message = reason;
            return result;
        }
    }
    state.bytes = result.after;
    if (const QString error = writeState(path, state); !error.isEmpty()) {
        result.outcome = SaveStateOutcome::WriteFailed;
        result.message = error;
        return result;
    }
    result.outcome = SaveStateOutcome::Saved;
    return result;
}

} // namespace Common
