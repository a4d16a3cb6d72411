#pragma once

#include <QtGlobal>

// What every part of the project knows of the console itself.
namespace Common {

// The size of the Super Nintendo's work RAM, banks $7E and $7F: what an
// emulator's state holds of it, and what a running game's memory is read in.
inline constexpr qint64 kWorkRamSize = 0x20000;

} // namespace Common
