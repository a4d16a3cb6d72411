#pragma once

#include "common/live/game_channel.h"

#include <memory>

// A game behind a usb2snes bridge (QUsb2Snes, SNI): RetroArch, an emulator
// with network access, or a real console with an FXPak Pro cartridge, over
// one WebSocket conversation (usb2snes_link.h). Its work RAM is read in
// pieces any bridge passes on and written in pieces no device cuts short;
// the device and the game's name tell games apart.
namespace Common {

[[nodiscard]] std::unique_ptr<GameChannel> usb2snesChannel(const ChannelEndpoint &endpoint);

} // namespace Common
