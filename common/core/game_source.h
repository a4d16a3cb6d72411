#pragma once

#include "common/core/state_source.h"

#include <memory>

// A running game as a source of a state: the same ZSNES image a file gives,
// its fields' bytes read from the game's work RAM (the rest zeros), and a
// Save that writes the fields into the game.
namespace Common {

// The game in RetroArch at "retroarch://HOST[:PORT]"; an address that names
// none is refused by the first read, in words.
[[nodiscard]] std::unique_ptr<StateSource> retroArchSource(const QString &address);

// The game behind the usb2snes bridge at "usb2snes://HOST[:PORT][/DEVICE]".
[[nodiscard]] std::unique_ptr<StateSource> bridgeSource(const QString &address);

} // namespace Common
