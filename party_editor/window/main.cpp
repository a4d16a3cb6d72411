#include "application_setup.h"
#include "frm_editor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    FrmEditor window;
    window.show();
    return QApplication::exec();
}
