#pragma once

#include "common/failures/failure.h"

#include <QString>

// The command line's words for a failure: the sentence every front end says
// (common/words/), with what only the command line advises, its options.
// Standard error and the JSON's "message" both say it.
namespace Cli {

[[nodiscard]] QString cliSentenceOf(const Common::Failure &failure);

} // namespace Cli
