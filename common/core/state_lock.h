#pragma once

#include <QString>

#include <chrono>

// A lock against this project's other writers of one state, held from the
// read for a Save to the end of its write, so that two of them (two windows,
// a window and tarnveil-cli, two scripts) never lose each other's edits. It
// is a lock file beside the state, `.<name>.lock`, locked by the system
// (flock() on Linux, LockFileEx on Windows), which lets it go when its
// process ends, however it ends, so the lock of a
// process that died is taken over by the next Save, and the file left behind
// is only ever a lock. It says who holds it, for the one who waits. An
// emulator writing the state is no writer of ours and is not locked out.
// (Qt's QLockFile guesses a dead holder from its process number and an age,
// so a Save killed midway would keep the next one waiting or let two in.)
namespace Common {

struct LockHolder {
    QString program;
    qint64 process = -1;
};

// "/home/me/slot.zst" -> "/home/me/.slot.zst.lock".
[[nodiscard]] QString lockPathOf(const QString &statePath);

class StateLock {
public:
    // Takes the lock of the state at `statePath`, waiting up to `patience`
    // while another writer holds it. A folder where no lock file can be made
    // (read-only, or full) leaves the state unlocked: `locked()` is then
    // true, as nothing of ours can write there either but in place.
    StateLock(const QString &statePath, std::chrono::milliseconds patience);
    ~StateLock();
    StateLock(const StateLock &) = delete;
    StateLock &operator=(const StateLock &) = delete;

    // Whether the save may go on.
    [[nodiscard]] bool locked() const { return m_locked; }
    // Who holds it when it could not be had: tarnveil-cli, process 4242; no
    // program when the lock file names none (a holder letting it go).
    [[nodiscard]] LockHolder holder() const { return m_holder; }

private:
    bool tryOnce();

    QString m_path;
    int m_fd = -1;
    bool m_locked = false;
    LockHolder m_holder;
};

} // namespace Common
