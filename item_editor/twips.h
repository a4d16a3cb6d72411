#pragma once

#include <QRect>

// The window is designed in twips (1/1440 inch). At 96 dots per inch 15 twips make one
// pixel; Qt's device-independent pixels keep that ratio on high-density screens.
namespace Twips {

inline constexpr int PerPixel = 15;

// Nearest pixel, rounding halves away from zero, so that -20000 twips gives -1333.
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + PerPixel / 2) / PerPixel : -((-twips + PerPixel / 2) / PerPixel);
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
