/*
 * Holds the table of subcommands that main() dispatches through and that the program's --help
 * lists in the same order. commands and commandNamed read kCommands directly; helpText walks it,
 * translating each usage and summary only when printing, since QT_TRANSLATE_NOOP merely marks the
 * strings for translation. Each summary is set at kSummaryColumn after its usage, or on a line of
 * its own when the usage is too long or wraps. The help ends with every form of a running game's
 * address from Common::gameSchemes, its explanation wrapped to kWidth.
 */
#include "cli/command_table.h"

#include "cli/commands.h"
#include "common/core/game_address.h"

#include <QCoreApplication>

namespace Cli {
namespace {

// Usages may hold a line feed for a continuation line, indented by hand as items' is; helpText
// then puts the summary on a line of its own.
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
// The help's width, as a terminal's.
constexpr qsizetype kWidth = 80;

// The text in lines of at most kWidth characters, each after `indent` spaces.
QString wrapped(const QString &text, qsizetype indent)
{
    QString result;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Greedy filling: a word goes to a new line only when the line is not empty, so a word
        // longer than the width still gets a line of its own rather than looping.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            result += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is always added, so empty text gives one line of `indent` spaces and a line
    // feed.
    return result + QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
}

// Each way to reach a running game: its address, then what it reaches.
QString addressLines()
{
    QString text;
    for (const Common::GameScheme &scheme : Common::gameSchemes()) {
        // Each grammar indented by two spaces, its explanation wrapped below it at six.
        text += QStringLiteral("  ") + QCoreApplication::translate("GameAddress", scheme.grammar)
            + QLatin1Char('\n')
            + wrapped(QCoreApplication::translate("GameAddress", scheme.help), 6);
    }
    return text;
}

} // namespace

std::span<const Command> commands()
{
    return kCommands;
}

const Command *commandNamed(const QString &name)
{
    for (const Command &command : kCommands) {
        // An exact, case-sensitive match on the name as typed.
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
        // Dropping the last line feed lets the padding and summary follow the last usage line.
        lines.chop(1);
        // The length of the last line with its two-space indent; lastIndexOf gives -1 for a single
        // line, so "  info FILE..." measures 14.
        const qsizetype lastLine = lines.size() - lines.lastIndexOf(QLatin1Char('\n')) - 1;
        // The "+ 2" keeps at least two spaces between usage and summary: 14 + 2 ≤ 35 adds 21
        // spaces so the summary starts at column 35, while a two-line usage such as items' always
        // starts its summary on a new line.
        if (usage.size() == 1 && lastLine + 2 <= kSummaryColumn)
            lines += QString(kSummaryColumn - lastLine, QLatin1Char(' '));
        else
            lines += QLatin1Char('\n') + QString(kSummaryColumn, QLatin1Char(' '));
        text += lines + QCoreApplication::translate("Cli", command.summary) + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n')
        + QCoreApplication::translate("Cli", "A FILE may also be a running game:")
        + QLatin1Char('\n') + addressLines() + QLatin1Char('\n')
        + QCoreApplication::translate(
            "Cli", "tarnveil-cli COMMAND --help tells more; see also tarnveil-cli(1).\n");
}

} // namespace Cli
