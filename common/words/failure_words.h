#pragma once

#include "common/failures/failure.h"
#include "common/words/phrase_words.h"

#include <QString>

// A failure in the words every front end gives it, each sentence naming the
// file or the game. A window and the command line say most failures alike;
// what only one of them advises (a key of the window, an option of the
// command line) each adds in its own catalogue.
namespace Common {

// The whole sentence: "“/home/me/slot.zst” does not exist."
[[nodiscard]] QString sentenceOf(const Failure &failure);

// Why a write did not go through, as the rest of a sentence: "“x.bak” is in
// the way", the system's words.
[[nodiscard]] QString causeOf(const Failure &failure);

// "“/home/me/game.zs1”" as shown to the user.
[[nodiscard]] QString quotedPath(const QString &path);

// The question asked when no backup can be made beside the file.
[[nodiscard]] QString noBackupQuestion(const Failure &backup);

} // namespace Common
