#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace Common {

// "/home/me/slot.zst" -> "/home/me/slot.zst.bak": the backup beside a state.
[[nodiscard]] QString backupPathOf(const QString &path);

// Writes `original`, the bytes the state held before the save, to the backup
// beside it in one atomic step, with the state's permissions. An older backup
// of that name is replaced; anything there that is no regular file is left
// alone and reported. Returns the reason it could not, or an empty text.
[[nodiscard]] QString writeBackup(const QString &path, const QByteArray &original);

// A backup before the first overwrite: the first save over a file opened in
// the editor keeps that file, as it was, beside it; later saves of the same
// opened file keep that first backup, so it holds the file as it was before
// this editing began. Opening a file starts again.
class FirstSaveBackup {
public:
    // Asked when no backup can be made: the question's text, true to save
    // without one.
    using AskToGoOn = std::function<bool(const QString &question)>;

    // A file was opened: its first save makes a backup again.
    void startOver()
    {
        m_settled = false;
        m_pending = false;
    }

    // Before a save replaces the file at `path`, whose bytes are `original`.
    // False when the save must not go on: no backup could be made and the
    // user said No.
    [[nodiscard]] bool beforeSave(
        const QString &path, const QByteArray &original, const AskToGoOn &askToGoOn);

    // The save went through: later saves of this file keep the backup made.
    void afterSave() { m_settled = m_pending || m_settled; }

private:
    bool m_settled = false; // the backup of this opened file is made, or was declined
    bool m_pending = false; // beforeSave() let the current save go on
};

} // namespace Common
