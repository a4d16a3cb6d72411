#pragma once

#include "common/core/translations.h"
#include "common/widgets/command_line.h"
#include "common/widgets/host_files.h"

#include <QApplication>
#include <QTimer>

namespace Common {

// Opens the file named on the command line once the window is shown and the
// event loop runs, exactly as File/Open with it would: a refusal shows its
// message over the window, which stays empty.
template<typename Window> void openAtStart(Window &window, const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QTimer::singleShot(0, &window, [&window, fileName] { window.openChosenFile(fileName); });
}

// The whole of each program's main(): the application, its set-up, the
// command line, the one window. Window::setUpApplication() names the program
// and sets its style; Window::summary() is the line --help shows.
template<typename Window> int runEditor(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installTranslations();
    Window::setUpApplication();
    const CommandLine command = readCommandLine(QCoreApplication::arguments(), Window::summary());
    printCommandLineOutput(command);
    if (command.exitCode)
        return *command.exitCode;
    Window window;
    HostFiles::noteFirstPaint(window);
    window.show();
    openAtStart(window, command.fileName);
    return QApplication::exec();
}

} // namespace Common
