#pragma once

#include "common/core/state_image.h"
#include "common/failures/phrase.h"

#include <QString>

#include <memory>
#include <optional>

// Where a saved state comes from and goes back to: a file, one state of a
// bsnes archive, or a game running in an emulator or on a console. The kind is chosen once,
// where the user names it (sourceOf, source_choice.h); from then on the windows and the
// command line read, save, reload and name a state only through this
// interface, and never ask a path's text what it is.
namespace Common {

class StateSource {
public:
    virtual ~StateSource() = default;

    // What the user named: the file's path, or the running game's address.
    [[nodiscard]] virtual QString location() const = 0;
    // The state chosen in a bsnes archive, or empty.
    [[nodiscard]] virtual QString entry() const { return {}; }
    // The name the window's questions give it: "slot.zst", "t in RetroArch".
    [[nodiscard]] virtual Phrase name() const = 0;
    // The window's title with this source in it, from the program's caption.
    [[nodiscard]] virtual Phrase title(const QString &caption) const { return caption; }
    // What it is in words, for tarnveil-cli info, where the state's format
    // does not say it (a running game).
    [[nodiscard]] virtual std::optional<Phrase> description() const { return std::nullopt; }

    // Whether it is a file: location() then has a folder an Open dialog
    // starts in, and a Save takes SaveOptions::file.
    [[nodiscard]] virtual bool isFile() const = 0;
    // Whether the first Save keeps what was there as a backup.
    [[nodiscard]] virtual bool keepsBackup() const = 0;
    // Whether a read or a save waits on another program (a window then runs
    // it off its thread), and what it waits for, for the status bar.
    [[nodiscard]] virtual bool waitsOnAnotherProgram() const = 0;
    [[nodiscard]] virtual Phrase waitingFor() const { return {}; }

    // When a read stopped at several states the source may mean
    // (StateImage::entries: an archive's states, a bridge's devices): the
    // title and the question that ask which, and the source of the one
    // chosen.
    [[nodiscard]] virtual Phrase chooseTitle() const { return {}; }
    [[nodiscard]] virtual Phrase chooseQuestion(int count) const
    {
        Q_UNUSED(count);
        return {};
    }
    [[nodiscard]] virtual std::unique_ptr<StateSource> narrowedTo(const QString &choice) const
    {
        Q_UNUSED(choice);
        return nullptr;
    }

    // Reads the state: its image, or why not (StateImage::error).
    [[nodiscard]] virtual StateImage read(const StateSize &size, ReadFor purpose) = 0;
    // Writes the patch into it: the one Save (state_save.h) for a file.
    [[nodiscard]] virtual SaveResult save(const ImagePatch &patch, const SaveOptions &options) = 0;
};

} // namespace Common
