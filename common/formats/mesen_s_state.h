#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QtGlobal>

// The states of Mesen-S, RetroArch's "Mesen-S" core: "MSS", the emulator's
// version, the format's version (from 6; Mesen2 writes 3 and 4), a 40-byte
// hash, a Game Boy flag, the ROM's file name after its length; then blocks in
// a fixed order, each a 32-bit length and its data, the CPU's first, then the
// memory manager's, which holds one field of its own and then the work RAM
// as an array (a 32-bit count and the bytes). The core pads its output with
// zeros to a length fixed at load.
namespace Common::MesenS {

// True when data[from, end) begins with "MSS" and a format version of Mesen-S.
[[nodiscard]] bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of the state data[from, end), found by walking its header and
// blocks; or why it is refused.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::MesenS

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kMesenSState;
} // namespace Common
