#pragma once

#include "common/core/state_file.h"
#include "common/core/state_save.h"

// A game running in RetroArch as a saved state: the same ZSNES image a file
// gives, its fields' bytes read from the game's work RAM (the rest zeros),
// and a Save that writes the game. readStateFile and saveState come here for
// a path "retroarch://HOST[:PORT]"; nothing else needs to.
namespace Common {

// Reads the work RAM where the program's fields lie (size.fields) into an
// image of at least size.minimum bytes, after RetroArch's status says that a
// Super Nintendo game is loaded. A read of nothing but zeros is refused: it
// is no game's work RAM.
[[nodiscard]] StateImage readGameState(const QString &path, const StateSize &size);

// Writes into the game only the fields the patch changes against the image
// the user's edits were made on (options.edited, else the game as read now):
// a field the game changed meanwhile and the user left alone keeps the
// game's bytes. Each write is read back; a write that did not take is
// undone where the earlier ones took, and reported. No backup, no lock.
[[nodiscard]] SaveResult saveGameState(
    const QString &path, const ImagePatch &patch, const SaveOptions &options);

} // namespace Common
