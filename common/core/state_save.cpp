/*
 * Saves a patch into a state file under its lock, returning a named outcome at the first step that
 * stops it. The lock is taken first and held by a local object until return, so the fresh read,
 * the backup and the write all happen while no other writer of ours can get in. A held lock, a
 * failed read, a patch value that does not fit, a dry run and an image left unchanged each return
 * before anything is written.
 */
#include "common/core/state_save.h"

#include "common/core/backup.h"
#include "common/core/state_lock.h"

namespace Common {

SaveResult saveState(const QString &path, const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result;
    // Waits up to options.file.waitForLock; on timeout the holder's program and process go back to
    // the caller for its message.
    const StateLock lock(path, options.file.waitForLock);
    if (!lock.locked()) {
        result.outcome = SaveStateOutcome::Locked;
        result.failure.kind = LockFailure::Held;
        result.failure.path = path;
        result.failure.holder = lock.holder().program;
        result.failure.process = lock.holder().process;
        return result;
    }

    // Read again for the save, so that only the fields change of what the
    // file holds now. A dry run never writes, so it asks no more than Open.
    StateImage state = readStateFile(
        path, options.size, options.dryRun ? ReadFor::Open : ReadFor::Save, options.file.entry);
    if (state.failed()) {
        result.failure = state.failure;
        return result;
    }
    result.before = state.bytes;
    EncodedImage encoded = patch.applyTo(state.bytes);
    if (!encoded.ok()) {
        result.outcome = SaveStateOutcome::ValueRefused;
        result.failure.kind = SaveFailure::ValueDoesNotFit;
        result.failure.path = path;
        result.failure.detail = encoded.refusal;
        return result;
    }
    result.after = std::move(encoded.image);
    // A dry run stops here with WouldSave or Unchanged, so it reports the same answer a real Save
    // would reach.
    const bool changes = result.after != result.before;
    if (options.dryRun) {
        result.outcome = changes ? SaveStateOutcome::WouldSave : SaveStateOutcome::Unchanged;
        return result;
    }
    if (!changes && !options.file.writeUnchanged) {
        result.outcome = SaveStateOutcome::Unchanged;
        return result;
    }
    // The backup takes the file's bytes as read, before state.bytes is replaced below, so a failed
    // backup returns with nothing written to the state.
    if (options.file.backup) {
        if (Failure failure = writeBackup(path, state.fileBytes()); failure.failed()) {
            result.outcome = SaveStateOutcome::BackupFailed;
            result.failure = std::move(failure);
            return result;
        }
    }
    state.bytes = result.after;
    if (Failure failure = writeState(path, state); failure.failed()) {
        result.outcome = SaveStateOutcome::WriteFailed;
        result.failure = std::move(failure);
        return result;
    }
    result.outcome = SaveStateOutcome::Saved;
    return result;
}

} // namespace Common
