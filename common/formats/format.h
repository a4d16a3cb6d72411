#pragma once

#include "common/failures/phrase.h"
#include "common/formats/compression.h"
#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <any>
#include <memory>
#include <optional>

// What one kind of saved state, or one layer around one, is to the editors:
// a row of the registry of formats (state_format.h). Each row lives in the
// file of its format and is known to nothing else but the registry's table.
//
// A file is read by a loop over the table: the first row that recognises the
// bytes unwraps them. A container (gzip, RZIP, RetroArch's container, the ZIP
// archive, the bsnes program's state) unpacks its content and hands it back to
// the same loop, restricted to the rows that may stand inside it; a core's
// data (a Snes9x stream, the bsnes serializer, ...) is walked to its work RAM.
// Each step leaves a layer behind, outermost first, keeping in the format's
// own type what that format needs to wrap the data again.
namespace Common {

inline constexpr qsizetype kZsnesWorkRamOffset = 0xC13;

struct StateFormat;
struct EmulatorState;

// Where a format's data may stand: the file itself, or the content of a container.
namespace Within {
inline constexpr unsigned File = 1u << 0;
inline constexpr unsigned Rzip = 1u << 1;
inline constexpr unsigned Gzip = 1u << 2;
inline constexpr unsigned RetroArchContainer = 1u << 3;
inline constexpr unsigned ZipEntry = 1u << 4;
inline constexpr unsigned BsnesProgram = 1u << 5;
} // namespace Within

// One step of the unwrapping: the format that took it, and what that format
// keeps to wrap the data again (its own type, or nothing).
struct Layer {
    const StateFormat *format = nullptr;
    std::any kept;
};

// Another emulator's state as it was read, with everything a save needs to
// write it again.
struct EmulatorState {
    QByteArray fileBytes;    // the file as read: what a backup keeps
    QList<Layer> layers;     // outermost first; the last one is the core's data
    QByteArray unpacked;     // the innermost content unpacked: a container, a core's data
    qsizetype coreAt = 0;    // where the core's data (a stream, the serializer, a body) begins
    qsizetype coreSize = 0;  // and its length
    qsizetype workRamAt = 0; // where its work RAM begins
    bool inRetroArchContainer = false;
    QString archiveEntry; // the entry of the bsnes program's archive, or empty

    // The format whose data holds the work RAM.
    [[nodiscard]] const StateFormat &core() const { return *layers.constLast().format; }
    // "a Snes9x saved state in gzip", "a Mesen saved state", "a bsnes saved
    // state “Quick/Slot 1.bst” in a ZIP archive", for messages and tests.
    [[nodiscard]] Phrase description() const;
};

struct UnwrappedState {
    QByteArray image;                              // a ZSNES image of the state
    std::shared_ptr<const EmulatorState> emulator; // null for a state edited in place
    // Why the file is refused, as the rest of a sentence that begins with its
    // name: "is a Mesen saved state, ... Nothing was written." Empty when taken.
    Phrase refusal;
    // The bsnes program's archive of several states, none named: its states,
    // newest first, to choose from. The refusal then lists them too.
    QStringList entries;
    // What kind of refusal it is, and the emulator and version it names
    // (an unknown version's).
    FormatFailure refusalKind = FormatFailure::NotAState;
    QString refusalEmulator {};
    QString refusalVersion {};
};

// The unwrapping of one file in progress.
struct Walk {
    std::shared_ptr<EmulatorState> state;
    qint64 bound = 0; // nothing unpacked grows beyond it
    QString entry;    // the state named in a bsnes archive, or empty
};

struct StateFormat {
    // Its name as users know it ("Snes9x", "RZIP"), never translated.
    const char *name = nullptr;
    // The program whose own saved state it is, and the RetroArch core whose
    // state it is, as users call them (null for neither): the list of what
    // the editors read is made of these.
    const char *program = nullptr;
    const char *retroArchCore = nullptr;
    // Where it may stand (Within's bits).
    unsigned within = 0;
    // True when data[from, end) is this format's, by content alone.
    bool (*recognises)(const QByteArray &data, qsizetype from, qsizetype end) = nullptr;
    // A container, or a format with a header of its own: unwraps
    // walk.state->unpacked[from, end). Null for a core's data, which is
    // walked to its work RAM by findWorkRam.
    UnwrappedState (*unwrap)(Walk &walk, qsizetype from, qsizetype end) = nullptr;
    StateBlocks::Found (*findWorkRam)(const QByteArray &data, qsizetype from, qsizetype end)
        = nullptr;
    // The layer's bytes around `inner`, its content written anew; empty when
    // that cannot be done. Null for data that stands in place.
    QByteArray (*wrap)(const EmulatorState &state, const Layer &layer, const QByteArray &inner)
        = nullptr;
    // How it names a file, given what the layers inside it named (empty for
    // the core's data); null to leave that as it is.
    Phrase (*describe)(const EmulatorState &state, const Layer &layer, const Phrase &inner)
        = nullptr;
    // The description with what `tarnveil-cli info` adds (versions, profile,
    // battery RAM); null for nothing more.
    Phrase (*details)(const EmulatorState &state, const Phrase &description) = nullptr;
    // Its entry in the Open dialogs' filter: a name (translated in the
    // "Dialogs" context) and its patterns; null for none.
    const char *filterName = nullptr;
    const char *patterns = nullptr;
    // The MIME type of the package that stands for it, or null.
    const char *mimeType = nullptr;
};

// The helpers the rows share, defined with the registry.

// The rows, in the order they are tried, that may stand at `where` and
// recognise walk.state->unpacked[from, end): the first one's unwrapping, or
// nothing when none does.
[[nodiscard]] std::optional<UnwrappedState> unwrapWithin(
    Walk &walk, qsizetype from, qsizetype end, unsigned where);
// The rows that may stand at `where` and name a program or core, in the
// user's words: "Snes9x or Mednafen".
[[nodiscard]] Phrase namesWithin(unsigned where);
// A refusal: "is WHAT. Nothing was written.", of that kind, naming that
// emulator's version.
[[nodiscard]] UnwrappedState refuse(const Phrase &what,
    FormatFailure kind = FormatFailure::NotAState, const QString &emulator = {},
    const QString &version = {});
// "is WHAT, which this editor cannot edit: it edits the saved states of ...".
[[nodiscard]] UnwrappedState cannotEdit(const Phrase &what);
// A container that failed to unpack: damaged (`kind` named) or beyond the bound.
[[nodiscard]] UnwrappedState unpackFailed(
    const Compression::Unpacked &unpacked, const Phrase &kind, qint64 bound);
// The state taken: the ZSNES image of its work RAM.
[[nodiscard]] UnwrappedState taken(std::shared_ptr<EmulatorState> state);
// How a core's data names its file: "a bsnes core's saved state", or "a
// RetroArch saved state of the bsnes core" in RetroArch's container.
[[nodiscard]] Phrase describeCoreData(
    const EmulatorState &state, const Layer &layer, const Phrase &inner);
// The data of the core `format` that fills walk.state->unpacked[from, end),
// walked to its work RAM.
[[nodiscard]] UnwrappedState unwrapCore(
    Walk &walk, const StateFormat &format, qsizetype from, qsizetype end);

} // namespace Common
