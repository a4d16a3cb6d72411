#pragma once

#include "common/core/state_source.h"

#include <memory>

// A running game as a source of a state: the same ZSNES image a file gives,
// its fields' bytes read from the game's work RAM (the rest zeros), and a
// Save that writes the fields into the game.
namespace Common {

// The game at the address ("retroarch://HOST[:PORT]",
// "usb2snes://HOST[:PORT][/DEVICE]", game_address.h); an address that names
// none is refused by the first read, in words.
[[nodiscard]] std::unique_ptr<StateSource> gameSource(const QString &address);

} // namespace Common
