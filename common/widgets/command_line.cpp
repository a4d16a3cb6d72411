/*
 * Turns the program's arguments into a CommandLine: either an exit code with text to print, or a
 * file or game address to open. readCommandLine sets up a QCommandLineParser with help, version
 * and one optional FILE, then stops at the first case that ends the program;
 * printCommandLineOutput afterwards writes whatever text that left to standard output and standard
 * error.
 */
#include "common/widgets/command_line.h"
#include "common/words/phrase_words.h"

#include "common/core/game_address.h"
#include "common/core/source_choice.h"
#include "common/widgets/program_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace Common {

CommandLine readCommandLine(const QStringList &arguments, const QString &summary)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(summary);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
            "A saved state to open, as File > Open would, or a running game, as File > "
            "Connect to a Running Game would: %1.")
            .arg(wordsOf(gameAddressForms())),
        QStringLiteral("[FILE]"));

    CommandLine command;
    // Every refusal exits with status 2 and puts the whole usage after the error line, so the user
    // sees what is accepted.
    const auto refuse = [&command, &parser](const QString &error) {
        command.exitCode = 2;
        command.standardError = error + QLatin1Char('\n') + parser.helpText();
    };
    if (!parser.parse(arguments)) {
        refuse(parser.errorText());
        return command;
    }
    // A "help-all" request is answered like --help, with the same text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        command.exitCode = 0;
        command.standardOutput = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.exitCode = 0;
        command.standardOutput = QStringLiteral("%1 %2\n").arg(
            QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        return command;
    }
    const QStringList files = parser.positionalArguments();
    // For example, "Program a.sav b.sav" gives two positional arguments and the message ends "and
    // 2 were given."
    if (files.size() > 1) {
        refuse(QCoreApplication::translate(
            "CommandLine", "Only one saved state can be opened at a time, and %1 were given.")
                   .arg(files.size()));
        return command;
    }
    // A file is taken by its whole path; a running game's address as it is written.
    if (!files.isEmpty())
        command.fileName = sourceOf(files.first())->isFile()
            ? QFileInfo(files.first()).absoluteFilePath()
            : files.first();
    // When nothing ended the program, exitCode stays empty, which tells the caller to start its
    // window.
    return command;
}

void printCommandLineOutput(const CommandLine &command)
{
    // Empty text is skipped, so a normal start prints nothing.
    if (!command.standardOutput.isEmpty())
        ProgramOutput::print(ProgramOutput::Stream::Output, command.standardOutput);
    if (!command.standardError.isEmpty())
        ProgramOutput::print(ProgramOutput::Stream::Error, command.standardError);
}

} // namespace Common
