#pragma once

#include <QString>
#include <QStringList>

#include <span>

// tarnveil-cli's commands, one row each: what main() runs, and what --help
// lists. The manual page and the shell completion are checked against it.
namespace Cli {

struct Command {
    const char *name;    // as typed: "info"
    const char *usage;   // its arguments as --help shows them (translated; may wrap)
    const char *summary; // what it does, in a few words (translated)
    int (*run)(const QStringList &arguments);
};

[[nodiscard]] std::span<const Command> commands();

// The command of that name, or null.
[[nodiscard]] const Command *commandNamed(const QString &name);

// What "tarnveil-cli --help" prints: the usage, each command with its
// arguments and summary, and what a FILE may be.
[[nodiscard]] QString helpText();

} // namespace Cli
