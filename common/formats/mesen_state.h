#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Mesen's saved states (*.mss): "MSS", the emulator's version, the format's
// version (3 or 4; 3 adds a 40-byte hash), the console type, a preview frame
// (five 32-bit values, the last one the size of the zlib data that follows),
// the ROM's file name after its length, and then the body: one byte 1 with
// the body's unpacked and packed sizes and one zlib stream, or one byte 0 and
// the body itself to the end of the file. The body is a list of records, a
// key ended by a zero byte, a 32-bit size and the bytes; the console's work
// RAM is the record "memoryManager.workRam". Every number is little-endian.
namespace Common::Mesen {

inline constexpr char kSignature[] = "MSS";

// Where the body begins, and how it is stored.
struct Header {
    qsizetype flagAt = -1;                       // the byte that says whether the body is packed
    bool packed = false;                         // a zlib stream follows the two sizes
    qsizetype dataAt = 0;                        // the body, or its zlib stream
    qsizetype dataSize = 0;                      // up to the end of the file
    quint32 unpackedSize = 0;                    // as the file states it, for a packed body
    Phrase problem;                              // why the file is none the editors edit
    FormatFailure kind = FormatFailure::Damaged; // and what kind of refusal that is
    QString version {};                          // the format version it names, when unknown
};

// The header of the file, which must begin with "MSS": checked field by
// field, up to the body.
[[nodiscard]] Header readHeader(const QByteArray &file);

// The first byte of the work RAM in the body, found by walking its records
// from the start; the body must be well formed to its end.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &body);

} // namespace Common::Mesen

namespace Common {
struct StateFormat;
// The registry's row: a Mesen state of the Super Nintendo, its body packed or not.
extern const StateFormat kMesenState;
} // namespace Common
