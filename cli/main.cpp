// tarnveil-cli: shows, sets and fills the saved states the editors open, from
// a shell, on the same core as Vessivar and Ombrith.

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "common/core/translations.h"

#include <QCoreApplication>

namespace {

const char usage[] = QT_TRANSLATE_NOOP("Cli",
    "Usage: tarnveil-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info FILE...                     what each file is, and which editor opens it\n"
    "  fields [--json]                  every field Vessivar knows\n"
    "  show FILE [FIELD...] [--json] [--items]\n"
    "                                   the values the file holds\n"
    "  set FILE... [FIELD=VALUE...] [--from JSON] [--dry-run] [--no-backup] [--verbose]\n"
    "                                   writes the named fields\n"
    "  items FILE... (--slot N=ITEM... | --fill CATEGORY | --random [--list N]\n"
    "        [--seed S]) [--dry-run] [--no-backup] [--verbose]\n"
    "                                   writes the inventory\n"
    "  diff FILE1 FILE2 [--json] [--items]\n"
    "                                   the fields whose values differ\n"
    "\n"
    "A FILE may also be a game running in RetroArch, retroarch://HOST[:PORT]\n"
    "(retroarch:// alone: this machine, port 55355), with its network commands on.\n"
    "\n"
    "tarnveil-cli COMMAND --help tells more; see also tarnveil-cli(1).\n");

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnveil-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNVEIL_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    // JSON is read by programs: it says the same whatever the user's language.
    if (!arguments.contains(QStringLiteral("--json")))
        Common::installTranslations();
    const QString command = arguments.value(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        Cli::printOut(QCoreApplication::translate("Cli", usage));
        return Cli::Done;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        Cli::printOut(QStringLiteral("tarnveil-cli %1\n").arg(QStringLiteral(TARNVEIL_VERSION)));
        return Cli::Done;
    }
    // The subcommand's own parser sees "tarnveil-cli COMMAND" as its program.
    QStringList rest = arguments.mid(2);
    rest.prepend(QStringLiteral("tarnveil-cli ") + command);
    if (command == QLatin1String("info"))
        return Cli::runInfo(rest);
    if (command == QLatin1String("fields"))
        return Cli::runFields(rest);
    if (command == QLatin1String("show"))
        return Cli::runShow(rest);
    if (command == QLatin1String("set"))
        return Cli::runSet(rest);
    if (command == QLatin1String("items"))
        return Cli::runItems(rest);
    if (command == QLatin1String("diff"))
        return Cli::runDiff(rest);
    return Cli::usageError(command.isEmpty()
            ? QCoreApplication::translate("Cli", "no command given")
            : QCoreApplication::translate("Cli", "unknown command “%1”").arg(command),
        QCoreApplication::translate("Cli", usage));
}
