#pragma once

#include "common/core/state_file.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The subcommands of tarnveil-cli. Each takes its own arguments (the program's
// name first, as QCommandLineParser wants them) and returns the exit status.
namespace Cli {

[[nodiscard]] int runInfo(const QStringList &arguments);
[[nodiscard]] int runFields(const QStringList &arguments);
[[nodiscard]] int runShow(const QStringList &arguments);
[[nodiscard]] int runSet(const QStringList &arguments);
[[nodiscard]] int runItems(const QStringList &arguments);

// How set and items write a file back.
struct WriteOptions {
    bool dryRun = false;
    bool backup = true;
    bool verbose = false;
};

// Adds --dry-run, --no-backup and --verbose to the parser, and reads them back.
void addWriteOptions(QCommandLineParser &parser);
[[nodiscard]] WriteOptions writeOptionsOf(const QCommandLineParser &parser);

// Reads the file for a write (for a dry run only as Open reads it: nothing
// will be written). `path` may name a state inside a bsnes archive,
// "game.bsz:Quick/Slot 2.bst" (statePathOf). Prints the refusal; false when
// there is one.
[[nodiscard]] bool readForWriting(const QString &path, Common::StateSize size,
    const WriteOptions &options, Common::StateImage &state);

// Writes `image` into the state read from `path`, as the windows' Save does:
// nothing when it holds no change; else the backup beside it (unless asked
// not to), then the state wrapped as it was read, in one atomic step. Prints
// what went wrong; returns whether the file now holds the image.
[[nodiscard]] bool writeBack(const QString &path, Common::StateImage state, const QByteArray &image,
    const WriteOptions &options);

// The files among the arguments, each once: a file named twice is a usage
// error, given in `problem`.
[[nodiscard]] QStringList distinctFiles(const QStringList &files, QString *problem);

} // namespace Cli
