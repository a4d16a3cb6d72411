#pragma once

#include <QRect>

// Positions and sizes of the windows and controls are kept in twips, as the
// layouts were drawn: 1440 twips to the inch, 15 twips to a pixel at 96 dots
// per inch. They become logical pixels here; Qt scales logical pixels on
// screens of higher density, so the proportions of a layout stay as drawn.
namespace Common::Twips {

inline constexpr int kPerPixel = 15;

// Nearest whole pixel, halves away from zero (-25 twips is -2 pixels).
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + kPerPixel / 2) / kPerPixel
                      : -((-twips + kPerPixel / 2) / kPerPixel);
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Common::Twips
