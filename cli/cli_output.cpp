/*
 * Gathers how tarnveil-cli's subcommands speak: results go to standard output and messages to
 * standard error through writeText, and usage errors print a reason, the first usage line and a
 * pointer to more help, then return Usage. helpText rewrites the parser's first line so it names
 * "tarnveil-cli COMMAND" rather than the path the program was started from, and both usageError
 * callers here hand it that text. parseCommandLine adds -h/--help and parses at once, so a command
 * must add its own options and arguments before calling it. alignedRows and jsonText shape results
 * for standard output.
 */
#include "cli/cli_output.h"

#include "cli/field_names.h"
#include "cli/terminal.h"
#include "common/core/game_address.h"
#include "common/words/phrase_words.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace Cli {

void printOut(const QString &text)
{
    writeText(stdout, text);
}

void printError(const QString &text)
{
    writeText(stderr, text);
}

int usageError(const QString &reason, const QString &usage)
{
    // The usage line only, and where the rest is.
    const QString line = usage.section(u'\n', 0, 0);
    // The second and third words of the usage line: "Usage: tarnveil-cli set FILE..." gives
    // "tarnveil-cli set", and the word checked below is "set".
    const QString command = line.section(u' ', 1, 2);
    // A command's usage names it in small letters ("tarnveil-cli set"), the
    // program's usage a placeholder in capitals, in whatever language.
    const QString word = command.section(u' ', 1, 1);
    // "set" is in small letters, so the hint reads "“tarnveil-cli set --help” tells more."; the
    // program's own usage gives "COMMAND", which is not, so the hint falls back to the program's
    // --help.
    const QString more = command.startsWith(QLatin1String("tarnveil-cli ")) && !word.isEmpty()
            && word == word.toLower()
        ? QCoreApplication::translate("Cli", "“%1 --help” tells more.").arg(command)
        : QCoreApplication::translate("Cli", "“tarnveil-cli --help” tells more.");
    printError(
        QCoreApplication::translate("Cli", "tarnveil-cli: %1\n%2\n%3\n").arg(reason, line, more));
    return Usage;
}

QString helpText(const QCommandLineParser &parser)
{
    // The parser names the program by the path it was started from.
    const QStringList arguments = QCoreApplication::arguments();
    // QCommandLineParser's first line is "Usage: <path it was started from> [options] ...", the
    // only line rewritten here.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(u'\n');
    QString first = text.left(end);
    // The process's second argument is the subcommand as typed, so "/usr/bin/tarnveil-cli" becomes
    // "tarnveil-cli show" when the user ran show.
    first.replace(arguments.value(0), QStringLiteral("tarnveil-cli %1").arg(arguments.value(1)));
    return first + text.mid(end);
}

void addFilesArgument(QCommandLineParser &parser)
{
    const QString file
        = QCoreApplication::translate("Cli", "FILE", "placeholder of a file in the help");
    parser.addPositionalArgument(file,
        QCoreApplication::translate("Cli", "Saved states, or a running game: %1.")
            .arg(Common::wordsOf(Common::gameAddressForms())),
        file + QStringLiteral("..."));
}

QCommandLineOption jsonOption()
{
    return QCommandLineOption(
        QStringLiteral("json"), QCoreApplication::translate("Cli", "Writes JSON."));
}

int unknownFieldError(const QString &name, const QCommandLineParser &parser)
{
    return usageError(
        QCoreApplication::translate("Cli", "no field is named “%1”; the closest are %2")
            .arg(name, closestNames(name).join(QStringLiteral(", "))),
        helpText(parser));
}

int parseCommandLine(QCommandLineParser &parser, const QStringList &arguments)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("Cli", "Shows this help."));
    parser.addOption(help);
    // A parse error goes to usageError with this command's help, so its hint names the command.
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), helpText(parser));
    if (parser.isSet(help)) {
        printOut(helpText(parser));
        return Done;
    }
    // -1 sits below every ExitStatus, so callers go on only when the result is negative, as
    // runDiff's "parsed >= 0" test shows.
    return -1;
}

QString alignedRows(const QList<QStringList> &rows)
{
    // First pass: the widest cell of each column over every row, with rows allowed to have
    // different numbers of cells.
    QList<qsizetype> widths;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        text += line + u'\n';
    }
    return text;
}

QString jsonText(const QJsonValue &value)
{
    // A QJsonDocument holds only an array or an object, so any other value goes through toObject
    // and prints as an empty object.
    const QJsonDocument document
        = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

} // namespace Cli
