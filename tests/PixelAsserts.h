#pragma once

#include "canvas/Graphics.h"

#include <QImage>

// Helpers that read pictures back in the plots' own colour values.
inline TColor colorAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return rgbColor(qRed(p), qGreen(p), qBlue(p));
}

inline TColor colorAt(const TBitmap& bmp, int x, int y)
{
    return bmp.pixel(x, y);
}

// True when some pixel of the rectangle [x0, x1) x [y0, y1) is clearly dark,
// as a glyph's stroke is.
template <typename Picture>
bool hasDarkPixel(const Picture& pic, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const TColor c = colorAt(pic, x, y);
            if (redOf(c) + greenOf(c) + blueOf(c) < 3 * 128)
                return true;
        }
    return false;
}
