// The bare window the page's start is measured against: a Qt program built
// and linked as the editors are, whose one empty window has the size of
// Vessivar's and tells the page when it first painted
// (packaging/web/first_paint.py).
#include "common/widgets/host_files.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(456, 412);
    Common::HostFiles::noteFirstPaint(window);
    window.show();
    return QApplication::exec();
}
