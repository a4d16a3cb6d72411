#pragma once

#include "common/formats/format.h"

// Compression as a layer around a saved state: gzip (as some emulators write
// their states) and RetroArch's RZIP (around its container or a core's
// bare data). Each unpacks within the bound, hands its content back to the
// registry's loop, and packs the new content again as it was read.
namespace Common {

extern const StateFormat kGzipFile;
extern const StateFormat kRzipFile;

} // namespace Common
