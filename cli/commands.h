#pragma once

#include "common/core/state_file.h"
#include "common/core/state_save.h"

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
[[nodiscard]] int runDiff(const QStringList &arguments);

// How set and items write a file back.
struct WriteOptions {
    bool dryRun = false;
    bool backup = true;
    bool verbose = false;
    bool json = false; // each file's outcome as JSON on standard output too
};

// Adds --dry-run, --no-backup, --verbose and --json to the parser, and reads
// them back.
void addWriteOptions(QCommandLineParser &parser);
[[nodiscard]] WriteOptions writeOptionsOf(const QCommandLineParser &parser);

// What set and items write into each file, and how a dry run tells it.
class CommandPatch : public Common::ImagePatch {
public:
    // The lines a dry run prints for `path`: what changes from `before` to `after`.
    [[nodiscard]] virtual QString changes(
        const QString &path, const QByteArray &before, const QByteArray &after) const = 0;
};

// Saves the patch into the state `argument` names (a file, a state inside a
// bsnes archive, "game.bsz:Quick/Slot 2.bst": statePathOf, or a running
// game's address) through its source's one save, waiting up to ten seconds
// for another of the project's writers to finish with a file. Prints why
// nothing was written, or with --verbose what was; a dry run only reads. The
// result tells the caller what the state held and holds.
[[nodiscard]] Common::SaveResult saveFile(const QString &argument, Common::StateSize size,
    const Common::ImagePatch &patch, const WriteOptions &options);

// Saves the patch into every file in turn, one refused going on to the next,
// and prints a dry run's changes; with --json, an array of each file's
// outcome instead ({"file", "outcome", "backup" or "changes", or "error"}).
// The exit status: Done, or Refused when any file was not saved.
[[nodiscard]] int saveFiles(const QStringList &files, const Common::StateSize &size,
    const CommandPatch &patch, const WriteOptions &options);

// Whether a save left the file as the command wanted it.
[[nodiscard]] bool succeeded(const Common::SaveResult &result);

// The files among the arguments, each once: a file named twice is a usage
// error, given in `problem`.
[[nodiscard]] QStringList distinctFiles(const QStringList &files, QString *problem);

} // namespace Cli
