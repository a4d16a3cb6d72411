#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The saved states of ares, the accuracy emulator (its slot files `*.bs1` …
// `*.bs9`, and the `*.bsu` / `*.blu` later versions keep): its serializer,
// raw. "BST1", a byte (synchronize), the serializer's version as text in 16
// bytes ("125" for ares 126, "v131" for ares 132 to 143, "v143.1" for ares
// 144, "v144" for 145 to 147, "v146" for 148), 512 bytes of description, and
// from version 127 on one byte more (1 for the accurate PPU, whose state is
// longer from ares 145 on);
// then random, the cartridge (its battery RAM first), the CPU (its
// registers, then the 128 KiB of work RAM), the rest of the console. There
// is no size field: for a plain cartridge the length is fixed by the
// version, the battery RAM and the PPU, and the work RAM lies 118 bytes
// behind the header and the battery RAM. Each ares loads only states of its
// own version text and PPU byte, so a state keeps both as it was read.
namespace Common::Ares {

// True when data[from, end) begins with "BST1", the synchronize byte and a
// version text where ares keeps them.
[[nodiscard]] bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of the state data[from, end), for a version whose layout is
// known and a length its battery RAM explains; or why it is refused.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

// What tarnveil-cli info says of it: its serializer's version, the ares
// releases that write it, its battery RAM and whether the accurate PPU ran.
struct Identity {
    QString version;
    QString writer;
    qsizetype batteryRam = 0;
    bool accuratePpu = false;
};
[[nodiscard]] Identity identify(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Ares

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kAresState;
} // namespace Common
