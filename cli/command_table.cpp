#include "cli/command_table.h"

#include "cli/commands.h"

#include <QCoreApplication>

namespace Cli {
namespace {

const Command kCommands[] = {
    {"info", QT_TRANSLATE_NOOP("Cli", "info FILE..."),
        QT_TRANSLATE_NOOP("Cli", "what each file is, and which editor opens it"), &runInfo},
    {"fields", QT_TRANSLATE_NOOP("Cli", "fields [--json]"),
        QT_TRANSLATE_NOOP("Cli", "every field Vessivar knows"), &runFields},
    {"show", QT_TRANSLATE_NOOP("Cli", "show FILE [FIELD...] [--json] [--items]"),
        QT_TRANSLATE_NOOP("Cli", "the values the file holds"), &runShow},
    {"set",
        QT_TRANSLATE_NOOP("Cli",
            "set FILE... [FIELD=VALUE...] [--from JSON] [--dry-run] [--no-backup] [--verbose]"),
        QT_TRANSLATE_NOOP("Cli", "writes the named fields"), &runSet},
    {"items",
        QT_TRANSLATE_NOOP("Cli",
            "items FILE... (--slot N=ITEM... | --fill CATEGORY | --random [--list N]\n"
            "      [--seed S]) [--dry-run] [--no-backup] [--verbose]"),
        QT_TRANSLATE_NOOP("Cli", "writes the inventory"), &runItems},
    {"diff", QT_TRANSLATE_NOOP("Cli", "diff FILE1 FILE2 [--json] [--items]"),
        QT_TRANSLATE_NOOP("Cli", "the fields whose values differ"), &runDiff},
};

// Where a command's summary starts: after its usage, or on a line of its own.
constexpr qsizetype kSummaryColumn = 35;

} // namespace

std::span<const Command> commands()
{
    return kCommands;
}

const Command *commandNamed(const QString &name)
{
    for (const Command &command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QString helpText()
{
    QString text = QCoreApplication::translate("Cli", "Usage: tarnveil-cli COMMAND [ARGUMENTS]")
        + QStringLiteral("\n\n") + QCoreApplication::translate("Cli", "Commands:")
        + QLatin1Char('\n');
    for (const Command &command : kCommands) {
        const QStringList usage
            = QCoreApplication::translate("Cli", command.usage).split(QLatin1Char('\n'));
        QString lines;
        for (const QString &line : usage)
            lines += QStringLiteral("  ") + line + QLatin1Char('\n');
        lines.chop(1);
        const qsizetype lastLine = lines.size() - lines.lastIndexOf(QLatin1Char('\n')) - 1;
        if (usage.size() == 1 && lastLine + 2 <= kSummaryColumn)
            lines += QString(kSummaryColumn - lastLine, QLatin1Char(' '));
        else
            lines += QLatin1Char('\n') + QString(kSummaryColumn, QLatin1Char(' '));
        text += lines + QCoreApplication::translate("Cli", command.summary) + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n')
        + QCoreApplication::translate("Cli",
            "A FILE may also be a game running in RetroArch, retroarch://HOST[:PORT]\n"
            "(retroarch:// alone: this machine, port 55355), with its network commands on,\n"
            "or behind a usb2snes bridge (QUsb2Snes, SNI), usb2snes://HOST[:PORT][/DEVICE]\n"
            "(port 23074 unless named; the device percent-encoded, needed when the bridge\n"
            "lists several).\n"
            "\n"
            "tarnveil-cli COMMAND --help tells more; see also tarnveil-cli(1).\n");
}

} // namespace Cli
