#pragma once

#include "common/failures/failure.h"

#include <QFile>
#include <QString>

// A file replaced in one atomic step: the new bytes go to a file of a fixed
// name beside it, ".<name>.new", which is renamed over it once written and
// flushed to the disk. A save killed at any moment (power cut, kill -9)
// leaves the file with its old bytes or its new ones, never a mix; what it
// leaves beside it is that one file, known by its exact name, which the next
// save of the file removes before it writes. Saves run under the state's
// lock (state_lock.h), so no two of them share that name at once.
// (Qt's QSaveFile would do the same but for the name: its temporary file is
// linked under a random name just before the rename, which no later save
// could tell apart from a user's file.)
namespace Common {

// "/home/me/slot.zst" -> "/home/me/.slot.zst.new".
[[nodiscard]] QString newFilePathOf(const QString &path);

class AtomicFile : public QFile {
public:
    // The file to replace; a symbolic link stays a link, its target replaced.
    explicit AtomicFile(const QString &path);
    ~AtomicFile() override;

    // Where the folder takes no new file, write the file itself in place.
    void setDirectWriteFallback(bool on) { m_directFallback = on; }

    // Opens the new file for writing. False, with errorString(), when it
    // cannot be made.
    bool openForWriting();
    // Gives the new file up: the file keeps every byte it had.
    void cancelWriting();
    // Flushes the new file to the disk and renames it over the file.
    bool commit();
    // After a failure: why, beside errorString() (the system's words).
    [[nodiscard]] WriteCause cause() const { return m_cause; }
    // The name in the way, when cause() says so.
    [[nodiscard]] QString inTheWay() const { return m_newPath; }

private:
    QString m_target;
    QString m_newPath;
    bool m_directFallback = false;
    bool m_direct = false;
    bool m_pending = false;
    WriteCause m_cause = WriteCause::System;
};

} // namespace Common
