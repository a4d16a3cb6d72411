// Saves what an X display shows, cropped to the windows on it.
#include "tools/display_picture.h"

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_grab <out.png>\n");
        return 2;
    }
    const QImage window = displayPicture();
    if (window.isNull()) {
        std::fprintf(stderr, "screen_grab: the display shows nothing\n");
        return 1;
    }
    return window.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
