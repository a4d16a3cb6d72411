#pragma once

#include <QApplication>

namespace Common {

// The whole of each program's main(): the application, its set-up, the one
// window. Window::setUpApplication() names the program and sets its style.
template<typename Window> int runEditor(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window::setUpApplication();
    Window window;
    window.show();
    return QApplication::exec();
}

} // namespace Common
