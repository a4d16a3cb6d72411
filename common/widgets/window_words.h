#pragma once

#include "common/failures/failure.h"

#include <QString>

// A failure as the windows say it: the sentence every front end gives it
// (common/words/), with the advice only a window can give, naming its keys
// and menus (Reload, F5).
namespace Common {

[[nodiscard]] QString windowSentenceOf(const Failure &failure);

} // namespace Common
