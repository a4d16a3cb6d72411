#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>

// The Snes9x stream, the state of Snes9x and of its RetroArch core: a text
// header ("#!s9xsnp:0012"), then named blocks, one of them the work RAM.
namespace Common::Snes9x {

// True when data[from, end) begins with the text of a Snes9x stream header,
// well formed or not.
[[nodiscard]] bool startsLikeStream(const QByteArray &data, qsizetype from, qsizetype end);

// True when data[from, end) begins with a Snes9x stream header: "#!s9xsnp:"
// or "#!snes9x:", four digits and a line feed.
[[nodiscard]] bool looksLikeStream(const QByteArray &data, qsizetype from, qsizetype end);

// The first byte of the work RAM in the Snes9x stream data[from, end),
// found by walking its blocks to the one named RAM, which must hold exactly
// kWorkRamSize bytes.
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Snes9x

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kSnes9xStream;
} // namespace Common
