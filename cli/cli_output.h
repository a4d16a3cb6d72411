#pragma once

#include <QCommandLineParser>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// How tarnveil-cli speaks: results on standard output, messages and errors on
// standard error, and its exit statuses.
namespace Cli {

enum ExitStatus {
    Done = 0,    // every file was handled
    Refused = 1, // a file was refused or could not be written
    Usage = 2,   // the command line is wrong: nothing was touched
};

void printOut(const QString &text);
void printError(const QString &text);

// "tarnveil-cli: <reason>" and the usage line on standard error; returns Usage.
[[nodiscard]] int usageError(const QString &reason, const QString &usage);

// A subcommand's help, its usage line naming "tarnveil-cli COMMAND".
[[nodiscard]] QString helpText(const QCommandLineParser &parser);

// Parses a subcommand's arguments. Returns -1 to go on; Done when it printed
// the help (--help); Usage when it printed why the arguments are wrong.
[[nodiscard]] int parseCommandLine(QCommandLineParser &parser, const QStringList &arguments);

// Adds the saved states a command takes, "FILE...", to its help.
void addFilesArgument(QCommandLineParser &parser);

// The usage error of a field name that names no field, with the closest names.
[[nodiscard]] int unknownFieldError(const QString &name, const QCommandLineParser &parser);

// Rows of cells as aligned columns, each line ended by a line feed.
[[nodiscard]] QString alignedRows(const QList<QStringList> &rows);

// --json, as every command that can write JSON names it.
[[nodiscard]] QCommandLineOption jsonOption();

// The value as indented JSON, ended by a line feed.
[[nodiscard]] QString jsonText(const QJsonValue &value);

} // namespace Cli
