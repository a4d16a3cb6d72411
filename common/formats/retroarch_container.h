#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>

// RetroArch's container around a core's state ("RASTATE", a version byte,
// then tagged blocks, one of them the core's data), as RetroArch writes its
// states since 1.13, plain or inside RZIP.
namespace Common::RetroArchContainer {

// True when the data begins with "RASTATE", whatever its version byte.
[[nodiscard]] bool startsLike(const QByteArray &data);

// The core's data (the block "MEM ") of a container of version 1.
[[nodiscard]] StateBlocks::Found findCoreData(const QByteArray &data);

} // namespace Common::RetroArchContainer

namespace Common {
struct StateFormat;
// The registry's row.
extern const StateFormat kRetroArchContainer;
} // namespace Common
