/*
 * Checks a span of offsets against the work RAM's size, for every kind of live game.
 */
#include "common/live/live_game.h"

#include "common/console.h"

#include <QCoreApplication>

namespace Common {

QString LiveGame::outsideWorkRam(qint64 offset, qint64 length)
{
    // An empty span right at the end (offset equal to the size) still passes.
    if (offset >= 0 && length >= 0 && offset + length <= kWorkRamSize)
        return {};
    return QCoreApplication::translate("RunningGame", "Offsets %1 to %2 lie outside the work RAM.")
        .arg(offset)
        .arg(offset + length - 1);
}

} // namespace Common
