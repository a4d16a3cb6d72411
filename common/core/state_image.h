#pragma once

#include "common/failures/failure.h"
#include "common/formats/state_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <vector>

// The words every source of a state speaks, a file's and a running game's
// alike (state_source.h): the sizes a program accepts and where its fields
// lie, what a read is for, the image a read gives, a program's values written
// into it, and a Save's options and outcome.
namespace Common {

// The largest file taken for a saved state: far above any real one, so that a
// file that is no saved state is refused before it is read into memory.
inline constexpr qint64 kLargestStateSize = 16 * 1024 * 1024;

// Bytes of a ZSNES image: `length` of them from `offset`.
struct ByteRange {
    qsizetype offset = 0; // within an image held in memory
    qsizetype length = 0;
};

// The sizes a program accepts: at least what its highest field needs, at most
// a bound far above any real saved state; and where its fields lie, one range
// a field, which is all that is read of a running game, and what its Save
// compares field by field (none given: the work RAM up to `minimum`).
struct StateSize {
    qint64 minimum = 0;
    qint64 maximum = 0;
    std::vector<ByteRange> fields {};
};

// The command a file is read for. A save opens the file for writing as well,
// so that a file it could not replace is refused before anything is read; so
// does the Open of a program that only writes into the file, which asks no
// minimum size (its Save does).
enum class ReadFor { Open, OpenToWrite, Save };

// A saved state as the editors see it: `bytes` is a ZSNES image of it (the
// file itself for a state edited in place), and `emulator` says how another
// emulator's state was wrapped (null for a state edited in place).
struct StateImage {
    QByteArray bytes;
    Failure failure; // why it could not be read; none when it was
    std::shared_ptr<const EmulatorState> emulator;
    // A bsnes archive of several states, none named: its states, newest
    // first. `failure` then says so, for a caller that cannot ask which.
    QStringList entries;

    [[nodiscard]] bool failed() const { return failure.failed(); }
    // The file's bytes as they were read, while `bytes` is not yet changed.
    [[nodiscard]] QByteArray fileBytes() const { return emulator ? emulator->fileBytes : bytes; }
};

// A program's values written into the image of a state: the image, or why a
// value does not fit (naming it), the image then not to be written.
struct EncodedImage {
    QByteArray image;
    QString refusal;

    [[nodiscard]] bool ok() const { return refusal.isEmpty(); }
};

// What a program writes into the image of a state: its values, or its slots.
class ImagePatch {
public:
    virtual ~ImagePatch() = default;
    // The image with everything written in, or the refusal of the first
    // value that does not fit.
    [[nodiscard]] virtual EncodedImage applyTo(QByteArray image) const = 0;
};

struct SaveOptions {
    StateSize size;      // the sizes the program accepts
    bool dryRun = false; // read and check, write nothing
    // What only a file's Save reads.
    struct ForFile {
        QString entry;               // the state chosen in a bsnes archive, or empty
        bool backup = true;          // keep the file as it was in <name>.bak first
        bool writeUnchanged = false; // write (and back up) a file whose bytes would not change
        // How long to wait while another of the project's writers saves the file.
        std::chrono::milliseconds waitForLock {0};
    } file;
    // What only a running game's Save reads.
    struct ForGame {
        // The values as the window showed them at its last read or save,
        // clamps included, or null. The game keeps what it wrote meanwhile
        // into a field whose value is still that one: the user left it alone.
        const ImagePatch *asShown = nullptr;
    } game;
};

enum class SaveStateOutcome {
    Saved,        // the file holds the new image
    Unchanged,    // nothing would change: the file was left alone, its date too
    WouldSave,    // a dry run: the file would change, and was left alone
    Refused,      // the file is none the program may replace (as Open refuses it)
    ValueRefused, // a value does not fit its field: nothing was written
    BackupFailed, // no backup could be made: nothing was written
    WriteFailed,  // the file could not be written: it kept every byte it had
    Locked,       // another of the project's writers is saving it: nothing was written
};

struct SaveResult {
    SaveStateOutcome outcome = SaveStateOutcome::Refused;
    Failure failure;   // what went wrong; none for Saved, Unchanged and WouldSave
    QByteArray before; // the image as read for the save
    QByteArray after;  // the image the file now holds, or would hold
};

} // namespace Common
