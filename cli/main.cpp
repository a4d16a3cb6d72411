// tarnveil-cli: shows, sets and fills the saved states the editors open, from
// a shell, on the same core as Vessivar and Ombrith.

#include "cli/cli_output.h"
#include "cli/command_table.h"
#include "common/core/translations.h"

#include <QCoreApplication>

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
        Cli::printOut(Cli::helpText());
        return Cli::Done;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        Cli::printOut(QStringLiteral("tarnveil-cli %1\n").arg(QStringLiteral(TARNVEIL_VERSION)));
        return Cli::Done;
    }
    // The subcommand's own parser sees "tarnveil-cli COMMAND" as its program.
    QStringList rest = arguments.mid(2);
    rest.prepend(QStringLiteral("tarnveil-cli ") + command);
    if (const Cli::Command *known = Cli::commandNamed(command))
        return known->run(rest);
    return Cli::usageError(command.isEmpty()
            ? QCoreApplication::translate("Cli", "no command given")
            : QCoreApplication::translate("Cli", "unknown command “%1”").arg(command),
        Cli::helpText());
}
