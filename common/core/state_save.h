#pragma once

#include "common/core/state_file.h"
#include "common/core/state_image.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// The one Save of both editors and of tarnveil-cli: the policy that decides
// what is read, checked, backed up and written, kept here, below every
// window and command, so that no door to a file saves differently. A caller
// says what to write into the state (an ImagePatch, made from its values
// before the call) and how; it gets back a named outcome, which it turns
// into words or a question.
namespace Common {

// Reads the file for a save (refusing what Open refuses, and a file that
// could not be replaced), writes the patch into its image, and, when that
// changes a byte or `writeUnchanged` asks, backs the file up and writes the
// image back wrapped as it was read, in one atomic step that keeps its mode;
// all of it under the state's lock (state_lock.h). A running game is saved
// by its source (game_source.h) instead.
[[nodiscard]] SaveResult saveState(
    const QString &path, const ImagePatch &patch, const SaveOptions &options);

} // namespace Common
