#pragma once

#include "common/live/game_channel.h"

#include <memory>

// A game running in RetroArch, reached through its network commands: one
// UDP conversation (retroarch_link.h), each reply checked by
// retroarch_reply.h. GET_STATUS says what runs; the work RAM is read with
// READ_CORE_MEMORY where the core publishes its memory map, else with
// READ_CORE_RAM, in replies that fit a datagram; the CRC-32 tells games apart.
namespace Common {

[[nodiscard]] std::unique_ptr<GameChannel> retroArchChannel(const ChannelEndpoint &endpoint);

} // namespace Common
