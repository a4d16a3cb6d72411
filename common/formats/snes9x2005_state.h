#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QtGlobal>

// The states of the snes9x2005 core (and snes9x2005 plus), which handhelds
// run: the core copies its machine's structures one after the other, with no
// signature, and loads a state only when its length is exactly the length it
// would write. The work RAM follows the CPU's, the PPU's and the DMA's
// structures and the 64 KiB of video RAM; its place and the whole length
// depend on the build's word size. The structures hold the core's own
// pointers: nothing but the work RAM may change.
namespace Common::Snes9x2005 {

// True when data[from, end) has the length of one of the builds the editors know.
[[nodiscard]] bool hasKnownLength(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of the state data[from, end), when its CPU structure agrees
// with the build its length names; or why it is refused.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Snes9x2005

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kSnes9x2005State;
} // namespace Common
