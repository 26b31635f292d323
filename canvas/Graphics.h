#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Colours are 0x00BBGGRR values, the way the plots name them.
using TColor = std::uint32_t;

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clMaroon = 0x000080;

constexpr TColor rgbColor(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr int redOf(TColor c) { return int(c & 0xFF); }
constexpr int greenOf(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(TColor c) { return int((c >> 16) & 0xFF); }
inline QColor toQColor(TColor c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Height = 11; // character (em) height in pixels
    bool Bold = false;
    TColor Color = clBlack;
};

class TBitmap;

// Where TextOut put an opaque text cell; the glyphs inside it depend on the
// face that stands in for the named one.
struct TextCell {
    int x, y, width, height;
};

// Reads or stores one pixel; stores outside the bitmap are dropped and reads
// outside it give clInvalid.
class PixelRef {
public:
    static constexpr TColor clInvalid = 0xFFFFFFFF;
    PixelRef(TBitmap& bmp, int x, int y) : bmp_(bmp), x_(x), y_(y) { }
    PixelRef& operator=(TColor c);
    operator TColor() const;

private:
    TBitmap& bmp_;
    int x_;
    int y_;
};

// The drawing state and operations of one off-screen bitmap, with the pixel
// rules of the plots: exclusive right/bottom rectangle edges, 1-pixel lines
// without their end pixel, 3-pixel strokes with round caps, opaque text cells.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;

    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);
    PixelRef Pixels(int x, int y);

    // Sets every pixel of [x0, x1) x [y0, y1) that lies inside the bitmap to
    // colourOf(x, y), row by row.
    template <typename ColourOf>
    [[gnu::always_inline]] void Paint(int x0, int y0, int x1, int y1, ColourOf colourOf);

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }
    int TextWidth(const QString& text) const;
    int TextHeight() const;
    const std::vector<TextCell>& TextCells() const { return textCells_; }

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap& bmp) : bmp_(bmp) { }

    void fill(int x0, int y0, int x1, int y1, TColor c); // x1, y1 exclusive
    void dot(int x, int y, TColor c);
    void drawText(int x, int y, const QString& text);

    TBitmap& bmp_;
    int penX_ = 0;
    int penY_ = 0;
    std::vector<TextCell> textCells_;
};

class TBitmap {
public:
    TBitmap() : Canvas(*this) { }
    // A new white bitmap of the given size, as every plot starts from.
    static std::unique_ptr<TBitmap> create(int width, int height)
    {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetHeight(height);
        bmp->SetWidth(width);
        return bmp;
    }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Each resize leaves the whole bitmap white, whichever is set first.
    void SetHeight(int h) { resize(width_, h); }
    void SetWidth(int w) { resize(w, height_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Narrows [x0, x1) x [y0, y1) to the part inside the bitmap; false when
    // nothing is left.
    bool clip(int& x0, int& y0, int& x1, int& y1) const
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        return x0 < x1 && y0 < y1;
    }
    // The colour of a pixel; PixelRef::clInvalid outside the bitmap.
    TColor pixel(int x, int y) const;

    // The pixels as an image. It shares the bitmap's memory until either side
    // is drawn on again, so handing a picture to a pane copies nothing.
    QImage toImage() const
    {
        bits_ = nullptr; // the next write detaches from the image handed out
        return image_;
    }

    TCanvas Canvas;

private:
    friend class PixelRef;
    friend class TCanvas;

    // Writable pixel memory, row after row; detaches from images handed out.
    QRgb* bits()
    {
        if (!bits_)
            bits_ = reinterpret_cast<QRgb*>(image_.bits());
        blank_ = false;
        return bits_;
    }

    static QRgb toRgb(TColor c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }
    static TColor fromRgb(QRgb p) { return rgbColor(qRed(p), qGreen(p), qBlue(p)); }
    void resize(int w, int h);
    void store(int x, int y, TColor c) { bits()[std::size_t(y) * width_ + x] = toRgb(c); }

    QImage image_;
    mutable QRgb* bits_ = nullptr;
    bool blank_ = true; // every pixel still white since the last resize
    int width_ = 0;
    int height_ = 0;
};

template <typename ColourOf>
inline void TCanvas::Paint(int x0, int y0, int x1, int y1, ColourOf colourOf)
{
    if (!bmp_.clip(x0, y0, x1, y1))
        return;
    QRgb* bits = bmp_.bits();
    const std::size_t stride = std::size_t(bmp_.Width());
    for (int y = y0; y < y1; ++y) {
        QRgb* line = bits + std::size_t(y) * stride;
        for (int x = x0; x < x1; ++x)
            line[x] = TBitmap::toRgb(colourOf(x, y));
    }
}

// The picture an image pane shows. It is created white at the pane's size on
// the first Draw; the pane repaints through onChanged.
class TPicture {
public:
    TPicture(int width, int height) : width_(width), height_(height) { }

    void Draw(int x, int y, const TBitmap& bmp);
    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }

    std::function<void()> onChanged;

private:
    int width_;
    int height_;
    QImage image_;
};
