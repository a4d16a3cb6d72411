#pragma once

#include "common/formats/format.h"

// Files that are plainly no saved state, though one may be named like one:
// refused by their first bytes, before they could be taken for a ZSNES state.
namespace Common {

// Files that begin with these four bytes are Zstandard archives.
inline constexpr char kZstandardMagic[] = "\x28\xB5\x2F\xFD";

// The first line of the lock file a save keeps beside a state
// (common/core/state_lock.h), by which the editors know one and never read
// it as a state.
inline constexpr char kLockMagic[] = "Tarnveil state lock";

extern const StateFormat kZstandardArchive;
extern const StateFormat kLockFile;

} // namespace Common
