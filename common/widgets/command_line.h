#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Common {

// What the command line asks of an editor: `Program [FILE]`, `--help` and
// `--version`. Either the program ends at once with `exitCode`, after
// printing `standardOutput` and `standardError`, or it starts its window and
// opens `fileName` (if any) as File/Open would.
struct CommandLine {
    std::optional<int> exitCode;
    QString standardOutput;
    QString standardError;
    QString fileName; // absolute, a running game's address, or empty for none
};

// Reads the program's arguments (the first being the program itself), as
// QCoreApplication::arguments() gives them. `summary` is the line --help
// shows under the usage. An unknown option or a second file is an error:
// one line saying so and the usage, on standard error, and exit status 2.
[[nodiscard]] CommandLine readCommandLine(const QStringList &arguments, const QString &summary);

// Prints what the command line says to print.
void printCommandLineOutput(const CommandLine &command);

} // namespace Common
