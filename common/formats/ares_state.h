#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The saved states of ares, the accuracy emulator (its slot files `*.bs1` …
// `*.bs9`, and the `*.bsu` / `*.blu` later versions keep): its serializer,
// raw. "BST1", a byte (synchronize), the serializer's version as text in 16
// bytes ("125" for ares 126, "v131" for ares 132 to 143), 512 bytes of
// description, and from version 127 on one byte more (the accurate PPU);
// then random, the cartridge (its battery RAM first), the CPU (its
// registers, then the 128 KiB of work RAM), the rest of the console. There
// is no size field: for a plain cartridge the length is fixed by the
// version and the battery RAM, and the work RAM lies 118 bytes behind the
// header and the battery RAM. Each ares loads only states of its own
// version text, so a state keeps the text it was read with.
namespace Common::Ares {

// True when data[from, end) begins with "BST1", the synchronize byte and a
// version text where ares keeps them.
[[nodiscard]] bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end);

// The work RAM of the state data[from, end), for a version whose layout is
// known and a length its battery RAM explains; or why it is refused.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

// What tarnveil-cli info says of it: its serializer's version and battery RAM.
struct Identity {
    QString version;
    qsizetype batteryRam = 0;
};
[[nodiscard]] Identity identify(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Ares

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kAresState;
} // namespace Common
