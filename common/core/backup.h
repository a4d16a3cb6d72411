#pragma once

#include "common/failures/failure.h"

#include <QByteArray>
#include <QString>

namespace Common {

// "/home/me/slot.zst" -> "/home/me/slot.zst.bak": the backup beside a state.
[[nodiscard]] QString backupPathOf(const QString &path);

// Writes `original`, the bytes the state held before the save, to the backup
// beside it in one atomic step, with the state's permissions. An older backup
// of that name is replaced; anything there that is no regular file is left
// alone and reported. Returns BackupFailed and its cause, or no failure.
[[nodiscard]] Failure writeBackup(const QString &path, const QByteArray &original);

// A backup before the first overwrite: the first save over a file opened in
// the editor keeps that file, as it was, beside it; later saves of the same
// opened file keep that first backup, so it holds the file as it was before
// this editing began. Opening a file starts again.
class FirstSaveBackup {
public:
    // A file was opened: its first save makes a backup again.
    void startOver()
    {
        m_settled = false;
        m_begun = false;
    }
    // A save of the opened file begins: whether it makes a backup.
    [[nodiscard]] bool beginSave()
    {
        m_begun = true;
        return !m_settled;
    }
    // The save went through (with a backup, or without one as the user
    // chose): later saves of this opened file keep that. A save begun before
    // another file was opened settles nothing for the new one.
    void afterSave() { m_settled = m_settled || m_begun; }

private:
    bool m_settled = false; // the backup of this opened file is made, or was declined
    bool m_begun = false;   // a save of this opened file has begun
};

} // namespace Common
