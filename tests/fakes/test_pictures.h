#pragma once

#include <QImage>

namespace lumivex::testing {

/// A picture whose every pixel differs from its neighbours: red from x,
/// green from y, blue from both, so that a pixel moved anywhere shows.
inline QImage gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * 3 + y * 5) % 256));
    return image;
}

} // namespace lumivex::testing
