/*
 * Adds the command line's own advice, the --no-backup option, to the shared sentence of a failed
 * backup; every other failure keeps the shared sentence.
 */
#include "cli/cli_words.h"

#include "common/words/failure_words.h"

#include <QCoreApplication>

namespace Cli {

QString cliSentenceOf(const Common::Failure &failure)
{
    if (failure.is(Common::FileFailure::BackupFailed)) {
        return QCoreApplication::translate(
            "Cli", "%1 Nothing was written; --no-backup saves without a backup.")
            .arg(Common::sentenceOf(failure));
    }
    return Common::sentenceOf(failure);
}

} // namespace Cli
