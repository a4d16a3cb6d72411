#pragma once

#include "common/formats/compression.h"

#include <QByteArray>
#include <QtGlobal>

// The saved states of the bsnes program itself (`.bst`): u32 0x5A220000,
// the length of the coded state, the length of the coded preview, then the
// serializer run-length coded (rle.h) and the preview picture coded the same
// way in two-byte words. For a game loaded from a ROM file the program keeps
// them in a ZIP archive (zip_archive.h).
namespace Common::BsnesProgram {

// The signature, as it lies in the file (a little-endian 0x5A220000).
inline constexpr char kSignature[] = "\x00\x00\x22\x5A";

struct ProgramState {
    Compression::Unpacked serializer; // the state decoded, or why it is not
    QByteArray preview;               // the coded preview, written again as it is
};

// True when the data begins with the signature.
[[nodiscard]] bool looksLikeProgramState(const QByteArray &data);

// The file taken apart: its lengths must add up to the file's, and the state
// decodes within the bound.
[[nodiscard]] ProgramState readProgramState(const QByteArray &file, qint64 bound);

// The file the program would write for this serializer and coded preview.
[[nodiscard]] QByteArray programState(const QByteArray &serializer, const QByteArray &preview);

} // namespace Common::BsnesProgram

namespace Common {
struct StateFormat;
// The registry's row: the program's state, alone or an entry of its archive.
extern const StateFormat kBsnesProgramState;
} // namespace Common
