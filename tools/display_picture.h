#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

// What the X display shows, cut to the box of its non-black pixels: the
// display's background is black, so this is the windows on it. A null image
// when the display shows nothing.
inline QImage displayPicture()
{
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
    if (right < 0)
        return {};
    return screen.copy(left, top, right - left + 1, bottom - top + 1);
}
