#pragma once

#include "common/core/state_source.h"

#include <QString>

#include <memory>

// The one place that tells what an argument names: the windows and the
// command line hand it the user's text and get a source; from then on they
// ask the source, never the text, what it is.
namespace Common {

// The source an argument names: a running game's address
// ("retroarch://HOST[:PORT]", "usb2snes://HOST[:PORT][/DEVICE]"),
// "archive.bsz:Quick/Slot 2.bst" for a state of a bsnes archive
// (statePathOf), else a file.
[[nodiscard]] std::unique_ptr<StateSource> sourceOf(const QString &argument);

} // namespace Common
