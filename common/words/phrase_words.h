#pragma once

#include "common/failures/phrase.h"

#include <QString>

namespace Common {

// A phrase in the user's language: its text translated in its context, each
// place filled in one pass (a "%2" inside a file name stays as it is).
[[nodiscard]] QString wordsOf(const Phrase &phrase);

} // namespace Common
