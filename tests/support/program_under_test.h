#pragma once

// The program a test that both programs share is built for: TARNVEIL_PARTY or
// TARNVEIL_ITEMS. `Program` describes it to the test: its window, its states,
// a user's edit and what the window shows.

#if defined(TARNVEIL_PARTY)
#include "tests/support/party_support.h"
namespace TestSupport {
using Program = PartyProgram;
inline constexpr const char *kProgram = "Vessivar";
} // namespace TestSupport
#elif defined(TARNVEIL_ITEMS)
#include "tests/support/item_window_support.h"
namespace TestSupport {
using Program = ItemProgram;
inline constexpr const char *kProgram = "Ombrith";
} // namespace TestSupport
#else
#error "TARNVEIL_PARTY or TARNVEIL_ITEMS must be defined"
#endif
