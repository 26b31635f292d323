/*
 * Pins down the drawing rules that pictures depend on: rounding, exclusive edges, pen widths,
 * opaque text, clipping, repainting and memory. The canvas tests draw on a fresh white bitmap
 * through its Canvas and read pixels back with colorAt() on both sides of an edge, so that one
 * pixel too many fails as surely as one too few. Pen, brush and position carry over between the
 * steps of a test, so their order matters.
 */
#include "canvas/BulkMemory.h"
#include "canvas/Graphics.h"
#include "canvas/Rounding.h"
#include "tests/PixelAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Uses the two setters, height first, rather than TBitmap::create().
std::unique_ptr<TBitmap> bitmap(int width, int height)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetHeight(height);
    bmp->SetWidth(width);
    return bmp;
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // A tie goes to the even side, so 2.5 gives 2 and 3.5 gives 4. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        double v;
        int expected;
    } cases[] = { { 2.5, 2 }, { 3.5, 4 }, { -2.5, -2 }, { 0.5, 0 }, { 1.5, 2 }, { 2.4999, 2 }, { 2.5001, 3 }, { -0.6, -1 },
                  // Capped rather than cast out of range.
                  { 1e300, 2147483647 }, { -1e300, -2147483647 - 1 }, { HUGE_VAL, 2147483647 },
                  { 2147483647.4, 2147483647 }, { -2147483648.4, -2147483647 - 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << c.v;
}

TEST(Bitmap, NewBitmapIsWhiteWhicheverSizeIsSetFirst)
{
    TBitmap heightFirst;
    heightFirst.SetHeight(200);
    heightFirst.SetWidth(300);
    TBitmap widthFirst;
    widthFirst.SetWidth(300);
    widthFirst.SetHeight(200);
    for (TBitmap* bmp : { &heightFirst, &widthFirst }) {
        ASSERT_EQ(bmp->Width(), 300);
        ASSERT_EQ(bmp->Height(), 200);
        // The four corners show whether the area added by the second setter is white as well.
        for (auto [x, y] : { std::pair { 0, 0 }, { 299, 0 }, { 0, 199 }, { 299, 199 } })
            EXPECT_EQ(colorAt(*bmp, x, y), clWhite);
    }
}

TEST(Canvas, RectangleRightAndBottomEdgesAreExclusive)
{
    auto bmp = bitmap(300, 200);
    TCanvas& c = bmp->Canvas;
    for (int y = 0; y < 200; ++y)
        c.Pixels(39, y) = clRed; // a marker left of the frame
    c.Brush.Color = clWhite;
    c.Pen.Color = clGray;
    c.Rectangle(40, 0, 300, 200);
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(colorAt(*bmp, 40, y), clGray);
        EXPECT_EQ(colorAt(*bmp, 299, y), clGray);
        EXPECT_EQ(colorAt(*bmp, 39, y), clRed);
        EXPECT_EQ(colorAt(*bmp, 0, y), clWhite);
    }
    for (int x = 40; x < 300; ++x) {
        EXPECT_EQ(colorAt(*bmp, x, 0), clGray);
        EXPECT_EQ(colorAt(*bmp, x, 199), clGray);
    }
    EXPECT_EQ(colorAt(*bmp, 41, 1), clWhite);
    EXPECT_EQ(colorAt(*bmp, 298, 198), clWhite);

    // The brush fills the inside whatever its colour.
    c.Brush.Color = clNavy;
    c.Pen.Color = clBlack;
    // Covers pixels 10 to 12, which leaves (11, 11) as the single inside pixel.
    c.Rectangle(10, 10, 13, 13);
    EXPECT_EQ(colorAt(*bmp, 11, 11), clNavy);
    EXPECT_EQ(colorAt(*bmp, 12, 12), clBlack);
    EXPECT_EQ(colorAt(*bmp, 13, 13), clWhite);
}

TEST(Canvas, ThinLineLeavesItsEndPixel)
{
    auto bmp = bitmap(300, 200);
    TCanvas& c = bmp->Canvas;
    c.MoveTo(3, 26);
    c.LineTo(3, 40);
    for (int y = 26; y <= 39; ++y)
        EXPECT_EQ(colorAt(*bmp, 3, y), clBlack) << y;
    EXPECT_EQ(colorAt(*bmp, 3, 40), clWhite);
    EXPECT_EQ(colorAt(*bmp, 3, 25), clWhite);
    // The pen still moves to the undrawn end, so a following LineTo starts there and paints it,
    // which keeps joined lines unbroken.
    EXPECT_EQ(c.PenX(), 3);
    EXPECT_EQ(c.PenY(), 40);

    // Horizontal and sloped lines leave their end pixel too.
    c.MoveTo(10, 100);
    c.LineTo(20, 100);
    EXPECT_EQ(colorAt(*bmp, 19, 100), clBlack);
    EXPECT_EQ(colorAt(*bmp, 20, 100), clWhite);
    c.MoveTo(50, 50);
    c.LineTo(60, 55);
    EXPECT_EQ(colorAt(*bmp, 50, 50), clBlack);
    EXPECT_EQ(colorAt(*bmp, 60, 55), clWhite);
}

TEST(Canvas, ThickLineIsThreeRowsWithRoundCaps)
{
    auto bmp = bitmap(300, 200);
    TCanvas& c = bmp->Canvas;
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    c.MoveTo(100, 50);
    c.LineTo(110, 50);
    // The end column 110 is included here, unlike with the thin pen.
    for (int x = 100; x <= 110; ++x) {
        for (int y : { 49, 50, 51 })
            EXPECT_EQ(colorAt(*bmp, x, y), clRed) << x << "," << y;
        EXPECT_EQ(colorAt(*bmp, x, 48), clWhite);
        EXPECT_EQ(colorAt(*bmp, x, 52), clWhite);
    }
    // The caps reach one pixel beyond both ends, the end point included.
    EXPECT_EQ(colorAt(*bmp, 99, 50), clRed);
    EXPECT_EQ(colorAt(*bmp, 111, 50), clRed);
    EXPECT_EQ(colorAt(*bmp, 112, 50), clWhite);
    EXPECT_EQ(c.PenX(), 110);
}

TEST(Canvas, TextCellIsOpaqueAndThirteenPixelsHigh)
{
    auto bmp = bitmap(300, 100);
    TCanvas& c = bmp->Canvas;
    c.Pen.Color = clRed;
    // Row 26 runs through the cell of the text below, rows 20 to 32, so red left inside it would
    // show a transparent cell.
    c.MoveTo(0, 26);
    c.LineTo(300, 26);
    const QString text = QStringLiteral("The title");
    const int width = c.TextWidth(text);
    ASSERT_GT(width, 20);
    EXPECT_EQ(c.TextHeight(), 13);

    c.Brush.Color = clWhite;
    c.TextOut(20, 20, text);
    for (int x = 20; x < 20 + width; ++x)
        EXPECT_NE(colorAt(*bmp, x, 26), clRed) << x;
    // The line survives directly beside the cell, so TextWidth() is also the painted width.
    EXPECT_EQ(colorAt(*bmp, 19, 26), clRed);
    EXPECT_EQ(colorAt(*bmp, 20 + width, 26), clRed);
    EXPECT_TRUE(hasDarkPixel(*bmp, 20, 20, 20 + width, 33));

    // Navy box with white letters; the cell ends after 13 rows.
    c.Brush.Color = clNavy;
    c.Font.Color = clWhite;
    c.TextOut(20, 60, text);
    EXPECT_EQ(colorAt(*bmp, 20, 60), clNavy);
    // The last row of the cell is 60 + 13 - 1 = 72.
    EXPECT_EQ(colorAt(*bmp, 20 + width - 1, 72), clNavy);
    EXPECT_EQ(colorAt(*bmp, 20, 73), clWhite);
    EXPECT_EQ(colorAt(*bmp, 20 + width, 60), clWhite);
    bool whiteLetter = false;
    for (int y = 60; y < 73; ++y)
        for (int x = 20; x < 20 + width; ++x) {
            const TColor p = colorAt(*bmp, x, y);
            // Navy is (0, 0, 128) and white (255, 255, 255), so red equals green in any blend;
            // coloured glyph edges would break this.
            EXPECT_EQ(redOf(p), greenOf(p)); // only blends of navy and white
            whiteLetter |= p == clWhite;
        }
    EXPECT_TRUE(whiteLetter);
}

TEST(Canvas, DrawingOutsideTheBitmapIsClipped)
{
    auto bmp = bitmap(300, 300);
    TCanvas& c = bmp->Canvas;
    const QImage before = bmp->toImage();
    c.Pixels(300, 5) = clRed;
    c.Pixels(5, 300) = clRed;
    c.Pixels(-1, 0) = clRed;
    EXPECT_EQ(bmp->toImage(), before);
    // Reading outside gives a marker instead of a colour.
    EXPECT_EQ(TColor(c.Pixels(300, 5)), PixelRef::clInvalid);

    c.Pixels(299, 299) = clNavy;
    EXPECT_EQ(colorAt(*bmp, 299, 299), clNavy);

    // Shapes, strokes and text reaching past the edges keep their inside part.
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    c.MoveTo(290, 150);
    c.LineTo(331, 150);
    // The stroke is three rows wide around 150, so 151 is its lowest row.
    EXPECT_EQ(colorAt(*bmp, 299, 151), clRed);
    c.Pen.Width = 1;
    c.Rectangle(-10, -10, 20, 20);
    // The right edge at 20 is exclusive, hence column 19.
    EXPECT_EQ(colorAt(*bmp, 19, 0), clRed);
    c.TextOut(290, 295, QStringLiteral("edge"));
    // The navy pixel from above is now under the text's white cell, which runs from row 295 past
    // the bottom edge.
    EXPECT_EQ(colorAt(*bmp, 299, 299), clWhite);
}

TEST(Picture, FirstDrawStartsWhiteAndEachDrawReplacesTheLast)
{
    TPicture picture(30, 20);
    EXPECT_TRUE(picture.isEmpty());
    int repaints = 0;
    picture.onChanged = [&] { ++repaints; };

    auto small = bitmap(10, 10);
    small->Canvas.Pixels(0, 0) = clRed;
    picture.Draw(0, 0, *small);
    ASSERT_FALSE(picture.isEmpty());
    // The picture keeps its own size whatever the size of the bitmap drawn into it.
    EXPECT_EQ(picture.image().size(), QSize(30, 20));
    EXPECT_EQ(colorAt(picture.image(), 0, 0), clRed);
    EXPECT_EQ(colorAt(picture.image(), 29, 19), clWhite);

    auto full = bitmap(30, 20);
    full->Canvas.Pixels(5, 5) = clNavy;
    picture.Draw(0, 0, *full);
    // The red pixel of the first draw is gone.
    EXPECT_EQ(colorAt(picture.image(), 0, 0), clWhite);
    EXPECT_EQ(colorAt(picture.image(), 5, 5), clNavy);
    EXPECT_EQ(repaints, 2);
}

// Last in this file: it uses the bulk region up. Its blocks are aligned and
// disjoint, and bitmaps made after it is full still start white, draw and
// give their memory back (a bulk block handed to free() would abort).
TEST(BulkMemory, BlocksAreDisjointAndBitmapsOutliveAFullRegion)
{
    std::vector<TBitmap*> pictures; // one bitmap first, so that bulk pixels go back to the pool
    pictures.push_back(TBitmap::create(330, 200).release());

    std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
    std::size_t refused = 0;
    // Sizes grow by 7777 so that few are multiples of 64 and the alignment has to come from the
    // allocator. The first refusal ends the loop.
    for (std::size_t bytes = 1000; !refused; bytes += 7777) {
        void* p = bulkAllocate(bytes);
        if (!p) {
            refused = bytes;
            continue;
        }
        ASSERT_TRUE(isBulk(p));
        // The last byte must count as bulk too, not just the start.
        ASSERT_TRUE(isBulk(static_cast<char*>(p) + bytes - 1));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
        blocks.push_back({ reinterpret_cast<std::uintptr_t>(p), bytes });
    }
    ASSERT_GT(blocks.size(), 10u);
    // Blocks are expected in rising order, so comparing neighbours is enough to show that none
    // overlap.
    for (std::size_t k = 1; k < blocks.size(); ++k)
        EXPECT_GE(blocks[k].first, blocks[k - 1].first + blocks[k - 1].second);
    // One-byte requests use up the rest. Each counts as 64 because blocks start on multiples of
    // 64.
    std::size_t left = 0;
    while (bulkAllocate(1))
        left += 64;
    EXPECT_LT(left, refused + 64); // a request is refused only when it does not fit
    int onStack = 0;
    EXPECT_FALSE(isBulk(&onStack));

    for (int k = 0; k < 20; ++k) {
        auto bmp = TBitmap::create(300 + k % 3, 200);
        // Pixels follow their block's header of 64 bytes, from the heap too.
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bmp->toImage().constBits()) % 64, 0u) << k;
        bmp->Canvas.Paint(0, 0, 10, 10, [](int, int) { return clRed; });
        EXPECT_EQ(colorAt(*bmp, 5, 5), clRed);
        EXPECT_EQ(colorAt(*bmp, 299, 199), clWhite);
        pictures.push_back(bmp.release());
    }
    // Frees the first bitmap and the later ones alike; the one made afterwards may get used memory
    // back and must still be white.
    for (TBitmap* bmp : pictures)
        delete bmp;
    EXPECT_EQ(colorAt(*TBitmap::create(330, 200), 329, 199), clWhite);
}

} // namespace
