#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QtGlobal>

// Mednafen's saved states, and the states of the libretro cores built from
// Mednafen's Super Nintendo modules.
//
// Mednafen's own (`MDFNSVST`, its slots `.mc0`–`.mc9` and auto-saves `.mca`,
// gzip-compressed; Beetle bsnes hands RetroArch the same, bare): a 32-byte
// header (the state's version at 16, the whole length at 20, a preview's
// width and height at 24 and 28, the preview after it), then sections to the
// whole length, each a 32-byte name and a length, each holding records by
// name: a length byte, the name, a 32-bit length, the bytes. The snes_faust
// module keeps the work RAM as the record WRAM of the section SNES; the snes
// module keeps a bsnes v0.59 state as the record OmniCat of the section
// DATA, its work RAM 524 bytes in.
//
// Supafaust's own output, as it hands it to RetroArch, is Mednafen's fast
// form: no header, each section a 32-byte name and an 8-byte mark with its
// values unnamed after it, a value of 64 KiB or more starting on a 16-byte
// boundary. Its first two sections are the input ports' (4 bytes) and SNES,
// whose first value is the work RAM.
namespace Common::Mednafen {

inline constexpr char kSignature[] = "MDFNSVST";
inline constexpr char kFastSignature[] = "MDFNRINP";

// True when data[from, end) begins with Mednafen's signature.
[[nodiscard]] bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end);
// True when data[from, end) begins like Supafaust's own output.
[[nodiscard]] bool looksLikeFastState(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of the Mednafen state data[from, end), found by walking its
// sections and records by name; or why there is none to edit.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of Supafaust's own output data[from, end), at the place its
// first two sections give when both are the ones it writes.
[[nodiscard]] StateBlocks::Found findFastWorkRam(
    const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Mednafen

namespace Common {
struct StateFormat;
// The registry's rows: Mednafen's state (and Beetle bsnes's), and Supafaust's.
extern const StateFormat kMednafenState;
extern const StateFormat kSupafaustState;
} // namespace Common
