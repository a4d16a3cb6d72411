#include "common/core/source_choice.h"

#include "common/core/file_source.h"
#include "common/core/game_address.h"
#include "common/core/game_source.h"
#include "common/core/state_file.h"

namespace Common {

std::unique_ptr<StateSource> sourceOf(const QString &argument)
{
    // A running game's address starts with a scheme of the table of ways to
    // reach one; anything else names a file.
    if (gameSchemeOf(argument) != nullptr)
        return gameSource(argument);
    const StatePath where = statePathOf(argument);
    return fileSource(where.file, where.entry);
}

} // namespace Common
