#include "frm_editor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FrmEditor window;
    window.show();
    return QApplication::exec();
}
