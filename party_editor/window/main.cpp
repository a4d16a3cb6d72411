#include "frm_editor.h"
#include "image_list.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vessivar"));
    QApplication::setWindowIcon(Pictures::windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("vessivar"));
    FrmEditor window;
    window.show();
    return QApplication::exec();
}
