#include "canvas/Graphics.h"

#include "canvas/BulkMemory.h"
#include "canvas/VectorState.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <cstdlib>
#include <cstring>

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

int ascent(const TFont& f) { return int(f.Height * kAscentPerEm + 0.5); }
int cellHeight(const TFont& f) { return int(f.Height * kCellPerEm + 0.5); }

QString fontKey(const TFont& f)
{
    return f.Name + QChar(0x1f) + QString::number(f.Height) + (f.Bold ? u'b' : u'r');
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

// The pixels a round brush of the given width covers around its centre.
struct BrushOffset {
    int dx, dy;
};

const std::vector<BrushOffset>& roundBrush(int width)
{
    static QHash<int, std::vector<BrushOffset>> brushes;
    auto it = brushes.find(width);
    if (it == brushes.end()) {
        const double r = width / 2.0;
        const int reach = width / 2;
        std::vector<BrushOffset> brush;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (dx * dx + dy * dy <= r * r)
                    brush.push_back({ dx, dy });
        it = brushes.insert(width, std::move(brush));
    }
    return *it;
}

// A text drawn once into a cell of its own. The cell is opaque, so its pixels
// depend only on the text, the font, its colour and the brush, and a copy of
// it is what drawing the text again would give. A text whose glyphs reach
// outside its cell blends with what lies there and is drawn each time.
struct RenderedText {
    QImage cell;
    bool overhangs = false;
};

RenderedText render(const TFont& font, TColor brush, const QString& text, int width)
{
    constexpr int margin = 4;
    const int height = cellHeight(font);
    // The glyphs go over a white and over a black surround: a glyph pixel
    // outside the cell changes at least one of them.
    QImage probe(width + 2 * margin, 2 * (height + 2 * margin), QImage::Format_RGB32);
    const int half = height + 2 * margin;
    {
        QPainter painter(&probe);
        painter.fillRect(0, 0, probe.width(), half, Qt::white);
        painter.fillRect(0, half, probe.width(), half, Qt::black);
        for (int top : { margin, half + margin }) {
            painter.fillRect(margin, top, width, height, toQColor(brush));
            painter.setFont(qtFont(font));
            painter.setPen(toQColor(font.Color));
            painter.drawText(margin, top + ascent(font), text);
        }
    }
    RenderedText result;
    for (int y = 0; y < probe.height() && !result.overhangs; ++y) {
        const int top = y < half ? 0 : half;
        const bool insideRows = y >= top + margin && y < top + margin + height;
        const QRgb surround = y < half ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x) {
            const bool inside = insideRows && x >= margin && x < margin + width;
            if (!inside && line[x] != surround) {
                result.overhangs = true;
                break;
            }
        }
    }
    result.cell = probe.copy(margin, margin, width, height);
    return result;
}

// Cached per process; the plots use a few dozen texts, so the bound only
// guards against unbounded growth.
template <typename Value>
class TextCache {
public:
    template <typename Make>
    const Value& get(const QString& key, Make make)
    {
        auto it = entries_.constFind(key);
        if (it == entries_.constEnd()) {
            if (entries_.size() >= 512)
                entries_.clear();
            it = entries_.insert(key, make());
        }
        return *it;
    }

private:
    QHash<QString, Value> entries_;
};

// Pixel memory of bitmaps whose last image is gone, kept for the next bitmap
// of the same size: every plot makes and frees bitmaps of four sizes, and
// fresh memory from the system costs more than drawing on it.
class PixelPool {
public:
    QImage image(int width, int height)
    {
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * sizeof(QRgb);
        Block* block = nullptr;
        for (auto it = free_.begin(); it != free_.end(); ++it)
            if ((*it)->bytes == bytes) {
                block = *it;
                free_.erase(it);
                break;
            }
        if (!block) {
            // The first bitmaps of each size come from the bulk region.
            void* memory = bulkAllocate(sizeof(Block) + bytes);
            // Blocks are aligned as their type says, from the heap too.
            if (!memory)
                memory = std::aligned_alloc(alignof(Block), (sizeof(Block) + bytes + alignof(Block) - 1) / alignof(Block) * alignof(Block));
            if (!memory)
                return QImage(width, height, QImage::Format_RGB32);
            block = static_cast<Block*>(memory);
            block->bytes = bytes;
        }
        return QImage(reinterpret_cast<uchar*>(block + 1), width, height, width * int(sizeof(QRgb)),
                      QImage::Format_RGB32, &PixelPool::release, block);
    }

private:
    struct alignas(64) Block {
        std::size_t bytes;
    };

    static void release(void* info)
    {
        PixelPool& pool = instance();
        if (pool.free_.size() < 8 || isBulk(info))
            pool.free_.push_back(static_cast<Block*>(info));
        else
            std::free(info);
    }

public:
    // Never destroyed: images may outlive every other static object.
    static PixelPool& instance()
    {
        static PixelPool* pool = new PixelPool;
        return *pool;
    }

private:
    std::vector<Block*> free_;
};

QImage pooledImage(int width, int height)
{
    return PixelPool::instance().image(width, height);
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
    return bmp_.pixel(x_, y_);
}

TColor TBitmap::pixel(int x, int y) const
{
    if (!contains(x, y))
        return PixelRef::clInvalid;
    return fromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void TBitmap::resize(int w, int h)
{
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    bits_ = nullptr;
    blank_ = true;
    if (width_ == 0 || height_ == 0) {
        image_ = QImage();
        return;
    }
    image_ = pooledImage(width_, height_);
    std::fill_n(reinterpret_cast<QRgb*>(image_.bits()), std::size_t(width_) * std::size_t(height_), qRgb(255, 255, 255));
}

void TCanvas::fill(int x0, int y0, int x1, int y1, TColor c)
{
    if (!bmp_.clip(x0, y0, x1, y1) || (bmp_.blank_ && c == clWhite))
        return;
    QRgb* bits = bmp_.bits();
    const QRgb rgb = TBitmap::toRgb(c);
    for (int y = y0; y < y1; ++y)
        std::fill_n(bits + std::size_t(y) * std::size_t(bmp_.Width()) + x0, x1 - x0, rgb);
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
    // The pen draws the outermost ring, the brush fills what it encloses
    // (first, so that a white brush on a new bitmap has nothing to do).
    fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Brush.Color);
    fill(x1, y1, x2, y1 + 1, Pen.Color);
    fill(x1, y2 - 1, x2, y2, Pen.Color);
    fill(x1, y1 + 1, x1 + 1, y2 - 1, Pen.Color);
    fill(x2 - 1, y1 + 1, x2, y2 - 1, Pen.Color);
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
        MoveTo(x, y);
        return;
    }
    // A wide pen is a round brush dragged along the segment, ends included.
    const int reach = Pen.Width / 2;
    const std::vector<BrushOffset>& brush = roundBrush(Pen.Width);
    const int w = bmp_.Width(), h = bmp_.Height();
    QRgb* bits = w > 0 && h > 0 ? bmp_.bits() : nullptr;
    const QRgb rgb = TBitmap::toRgb(c);
    bresenham(penX_, penY_, x, y, true, [&](int px, int py) {
        if (px - reach >= 0 && py - reach >= 0 && px + reach < w && py + reach < h) {
            for (const BrushOffset& o : brush)
                bits[std::size_t(py + o.dy) * std::size_t(w) + std::size_t(px + o.dx)] = rgb;
        } else {
            for (const BrushOffset& o : brush)
                dot(px + o.dx, py + o.dy, c);
        }
    });
    MoveTo(x, y);
}

int TCanvas::TextWidth(const QString& text) const
{
    static TextCache<int> widths;
    return widths.get(fontKey(Font) + QChar(0x1f) + text,
                      [&] { return QFontMetrics(qtFont(Font)).horizontalAdvance(text); });
}

int TCanvas::TextHeight() const
{
    return cellHeight(Font);
}

void TCanvas::drawText(int x, int y, const QString& text)
{
    QImage target = bmp_.toImage();
    bmp_.image_ = QImage(); // the painter works on the only reference
    bmp_.blank_ = false;
    {
        QPainter painter(&target);
        painter.setFont(qtFont(Font));
        painter.setPen(toQColor(Font.Color));
        painter.drawText(x, y + ascent(Font), text);
    }
    bmp_.image_ = target;
    settleVectorUnit();
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const int width = TextWidth(text);
    const int height = TextHeight();
    textCells_.push_back({ x, y, width, height });
    if (width <= 0 || bmp_.Width() == 0 || bmp_.Height() == 0)
        return;

    static TextCache<RenderedText> rendered;
    const RenderedText& r = rendered.get(fontKey(Font) + QChar(0x1f) + QString::number(Font.Color) + QChar(0x1f)
                                             + QString::number(Brush.Color) + QChar(0x1f) + text,
                                         [&] { return render(Font, Brush.Color, text, width); });
    if (r.overhangs) {
        fill(x, y, x + width, y + height, Brush.Color);
        drawText(x, y, text);
        return;
    }
    int x0 = x, y0 = y, x1 = x + width, y1 = y + height;
    if (!bmp_.clip(x0, y0, x1, y1))
        return;
    QRgb* bits = bmp_.bits();
    for (int ty = y0; ty < y1; ++ty) {
        const auto* source = reinterpret_cast<const QRgb*>(r.cell.constScanLine(ty - y)) + (x0 - x);
        std::memcpy(bits + std::size_t(ty) * std::size_t(bmp_.Width()) + x0, source, std::size_t(x1 - x0) * sizeof(QRgb));
    }
}

PixelRef TCanvas::Pixels(int x, int y)
{
    return PixelRef(bmp_, x, y);
}

void TPicture::Draw(int x, int y, const TBitmap& bmp)
{
    if (x == 0 && y == 0 && bmp.Width() == width_ && bmp.Height() == height_) {
        // A whole-pane picture: the pane takes the bitmap's pixels as they are.
        image_ = bmp.toImage();
    } else {
        if (image_.isNull()) {
            image_ = QImage(width_, height_, QImage::Format_RGB32);
            image_.fill(Qt::white);
        }
        const QImage source = bmp.toImage();
        const int x0 = std::max(x, 0), x1 = std::min(x + bmp.Width(), width_);
        for (int by = 0; by < bmp.Height() && x0 < x1; ++by) {
            const int ty = y + by;
            if (ty < 0 || ty >= height_)
                continue;
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(ty));
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(by));
            std::memcpy(line + x0, from + (x0 - x), std::size_t(x1 - x0) * sizeof(QRgb));
        }
    }
    if (onChanged)
        onChanged();
}
