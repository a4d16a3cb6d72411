#pragma once

#include "common/core/state_file.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// The one Save of both editors and of tarnveil-cli: the policy that decides
// what is read, checked, backed up and written, kept here, below every
// window and command, so that no door to a file saves differently. A caller
// says what to write into the state (an ImagePatch, made from its values
// before the call) and how; it gets back a named outcome, which it turns
// into words or a question.
namespace Common {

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
    QString message;   // for the user, naming the file; empty for Saved and Unchanged
    QByteArray before; // the image as read for the save
    QByteArray after;  // the image the file now holds, or would hold
};

// Reads the file for a save (refusing what Open refuses, and a file that
// could not be replaced), writes the patch into its image, and, when that
// changes a byte or `writeUnchanged` asks, backs the file up and writes the
// image back wrapped as it was read, in one atomic step that keeps its mode;
// all of it under the state's lock (state_lock.h). A running game is saved
// by its source (game_source.h) instead.
[[nodiscard]] SaveResult saveState(
    const QString &path, const ImagePatch &patch, const SaveOptions &options);

} // namespace Common
