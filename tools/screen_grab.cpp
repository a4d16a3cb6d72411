// Saves what an X display shows, cropped to the windows on it: the display's
// background is black, so the picture is cut to the box of non-black pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_grab <out.png>\n");
        return 2;
    }
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int left = screen.width(), top = screen.height(), right = -1, bottom = -1;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if ((screen.pixel(x, y) & 0xFFFFFF) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        std::fprintf(stderr, "screen_grab: the display shows nothing\n");
        return 1;
    }
    const QImage window = screen.copy(left, top, right - left + 1, bottom - top + 1);
    return window.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
