#pragma once

#include "common/core/state_source.h"

#include <memory>

// A game running in RetroArch as a source of a state: the same ZSNES image a
// file gives, its fields' bytes read from the game's work RAM (the rest
// zeros), and a Save that writes the fields into the game.
namespace Common {

// The game at "retroarch://HOST[:PORT]"; an address that names none is
// refused by the first read, in words.
[[nodiscard]] std::unique_ptr<StateSource> retroArchSource(const QString &address);

} // namespace Common
