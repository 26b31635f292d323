#include "Graphics.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Text cells follow Tahoma's vertical metrics (ascent 2049, descent 423 per
// 2048 units of em) whatever face renders the glyphs, because the plots place
// their labels for those cells: an 11-pixel font gives a 13-pixel cell.
constexpr double kAscentPerEm = 2049.0 / 2048.0;
constexpr double kCellPerEm = (2049.0 + 423.0) / 2048.0;

QFont qtFont(const TFont& f)
{
    QFont font(f.Name);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(f.Height);
    font.setBold(f.Bold);
    return font;
}

// Calls put(x, y) for every pixel of a Bresenham line from (x0, y0) to
// (x1, y1), the end pixel included only when withEnd is set.
template <typename Put>
void bresenham(int x0, int y0, int x1, int y1, bool withEnd, Put put)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        const bool atEnd = x0 == x1 && y0 == y1;
        if (atEnd) {
            if (withEnd)
                put(x0, y0);
            return;
        }
        put(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace

PixelRef& PixelRef::operator=(TColor c)
{
    if (bmp_.contains(x_, y_))
        bmp_.store(x_, y_, c);
    return *this;
}

PixelRef::operator TColor() const
{
    return bmp_.contains(x_, y_) ? bmp_.load(x_, y_) : clInvalid;
}

void TBitmap::resize(int w, int h)
{
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    bits_.assign(std::size_t(width_) * std::size_t(height_), qRgb(255, 255, 255));
}

QImage TBitmap::view()
{
    return QImage(reinterpret_cast<uchar*>(bits_.data()), width_, height_,
                  width_ * int(sizeof(QRgb)), QImage::Format_RGB32);
}

QImage TBitmap::toImage() const
{
    return QImage(reinterpret_cast<const uchar*>(bits_.data()), width_, height_,
                  width_ * int(sizeof(QRgb)), QImage::Format_RGB32)
        .copy();
}

void TCanvas::fill(int x0, int y0, int x1, int y1, TColor c)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, bmp_.Width());
    y1 = std::min(y1, bmp_.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            bmp_.store(x, y, c);
}

void TCanvas::dot(int x, int y, TColor c)
{
    if (bmp_.contains(x, y))
        bmp_.store(x, y, c);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    fill(x1, y1, x2, y2, Pen.Color);
    fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Brush.Color);
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    const TColor c = Pen.Color;
    if (Pen.Width <= 1) {
        bresenham(penX_, penY_, x, y, false, [&](int px, int py) { dot(px, py, c); });
    } else {
        // A wide pen is a round brush dragged along the segment, ends included.
        const double r = Pen.Width / 2.0;
        const int reach = Pen.Width / 2;
        bresenham(penX_, penY_, x, y, true, [&](int px, int py) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (dx * dx + dy * dy <= r * r)
                        dot(px + dx, py + dy, c);
        });
    }
    MoveTo(x, y);
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(qtFont(Font)).horizontalAdvance(text);
}

int TCanvas::TextHeight() const
{
    return int(Font.Height * kCellPerEm + 0.5);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const int width = TextWidth(text);
    const int height = TextHeight();
    textCells_.push_back({ x, y, width, height });
    fill(x, y, x + width, y + height, Brush.Color);
    QImage target = bmp_.view();
    QPainter painter(&target);
    painter.setFont(qtFont(Font));
    painter.setPen(toQColor(Font.Color));
    painter.drawText(x, y + int(Font.Height * kAscentPerEm + 0.5), text);
}

PixelRef TCanvas::Pixels(int x, int y)
{
    return PixelRef(bmp_, x, y);
}

void TPicture::Draw(int x, int y, const TBitmap& bmp)
{
    if (image_.isNull()) {
        image_ = QImage(width_, height_, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    for (int by = 0; by < bmp.Height(); ++by) {
        const int ty = y + by;
        if (ty < 0 || ty >= height_)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(ty));
        for (int bx = 0; bx < bmp.Width(); ++bx) {
            const int tx = x + bx;
            if (tx >= 0 && tx < width_) {
                const TColor c = bmp.load(bx, by);
                line[tx] = qRgb(redOf(c), greenOf(c), blueOf(c));
            }
        }
    }
    if (onChanged)
        onChanged();
}
