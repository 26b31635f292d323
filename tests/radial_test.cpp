#include "canvas/Rounding.h"
#include "radial/Radial.h"
#include "radial/RadialPlot.h"
#include "tests/PixelAsserts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct KeyCase {
    int key;
    int zeroRow;
};

class RadialKey : public ::testing::TestWithParam<KeyCase> { };

TEST_P(RadialKey, TablesSpanTheirPixelRanges)
{
    const KeyCase c = GetParam();
    ASSERT_TRUE(radial::fill(c.key));
    EXPECT_EQ(zero_row, c.zeroRow);

    const auto [pMin, pMax] = std::minmax_element(pnl.begin(), pnl.end());
    EXPECT_EQ(*pMin, 0);
    EXPECT_EQ(roundHalfEven(*pMax), 160);
    const auto [rMin, rMax] = std::minmax_element(rnl.begin(), rnl.end());
    // For key 10 R stays positive while the range starts at 0: its samples
    // span a little less than the full 160.
    if (c.key == 10) {
        EXPECT_NEAR(*rMax - *rMin, 158.9, 0.1);
    } else {
        EXPECT_EQ(roundHalfEven(*rMax - *rMin), 160);
    }

    const int l = c.key % 10;
    if (l > 0) {
        EXPECT_EQ(rnl[0], 0);
        EXPECT_EQ(pnl[0], 0);
    }
}

TEST_P(RadialKey, PCurveStartsInTheCornerAndPeaksOnRow37)
{
    ASSERT_TRUE(radial::fill(GetParam().key));
    const auto bmp = radial::plotP();
    ASSERT_EQ(bmp->Width(), 330);
    ASSERT_EQ(bmp->Height(), 220);
    EXPECT_EQ(colorAt(*bmp, 30, 198), clRed);

    int top = 300;
    for (int j = 1; j <= 300; ++j)
        top = std::min(top, 197 - roundHalfEven(pnl[j]));
    EXPECT_EQ(top, 37);
    // The 3-pixel stroke reaches one row above its centre, and no further.
    bool onRow36 = false;
    for (int x = 31; x < 330; ++x) {
        onRow36 |= colorAt(*bmp, x, 36) == clRed;
        EXPECT_NE(colorAt(*bmp, x, 35), clRed) << x;
    }
    EXPECT_TRUE(onRow36);
}

INSTANTIATE_TEST_SUITE_P(AllPairs, RadialKey,
                         ::testing::Values(KeyCase { 10, 200 }, KeyCase { 20, 176 }, KeyCase { 21, 200 },
                                           KeyCase { 30, 177 }, KeyCase { 31, 149 }, KeyCase { 32, 200 },
                                           KeyCase { 40, 177 }, KeyCase { 41, 150 }, KeyCase { 42, 139 },
                                           KeyCase { 43, 200 }),
                         [](const auto& info) { return "key" + std::to_string(info.param.key); });

TEST(RadialPlot, PBeforeAnyFillDrawsNoAxisLabels)
{
    const int scale = r_scale, step = r_step;
    r_scale = r_step = 0;
    const auto bmp = radial::plotP();
    EXPECT_FALSE(hasDarkPixel(*bmp, 28, 204, 300, 217));
    r_scale = scale;
    r_step = step;
}

TEST(Radial, UnknownKeyLeavesTheTables)
{
    ASSERT_TRUE(radial::fill(20));
    const auto before = rnl;
    EXPECT_FALSE(radial::fill(11));
    EXPECT_EQ(rnl, before);
    EXPECT_EQ(r_scale, 15);
}

TEST(Radial, KeyTenStartsAtTheTopAndNeverGoesNegative)
{
    ASSERT_TRUE(radial::fill(10));
    EXPECT_EQ(rnl[0], 160);
    EXPECT_EQ(pnl[0], 0);
    EXPECT_TRUE(std::all_of(rnl.begin(), rnl.end(), [](double v) { return v > 0; }));
}

TEST(Radial, KeyTwentyHasItsMinimumAtRhoTwo)
{
    ASSERT_TRUE(radial::fill(20));
    EXPECT_EQ(std::min_element(rnl.begin(), rnl.end()) - rnl.begin(), 60);
}

// Pixels of the R picture that the curve and the texts cannot reach.
void expectFrameAndGrid(const TBitmap& bmp, std::initializer_list<int> gridColumns)
{
    // The grid lines run from row 0 to row 199, over the frame.
    const auto isGrid = [&](int x) { return std::find(gridColumns.begin(), gridColumns.end(), x) != gridColumns.end(); };
    for (int x = 30; x < 330; ++x)
        EXPECT_EQ(colorAt(bmp, x, 0), isGrid(x) ? clSilver : clGray) << x;
    for (int y = 0; y < 200; ++y) {
        const TColor c = colorAt(bmp, 329, y);
        EXPECT_TRUE(c == clGray || c == clRed) << y;
    }
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(colorAt(bmp, 30, y), clGray) << y;
    for (int gx : gridColumns) {
        int silver = 0;
        for (int y = 40; y < 190; ++y) {
            const TColor c = colorAt(bmp, gx, y);
            EXPECT_TRUE(c == clSilver || c == clRed) << gx << "," << y;
            silver += c == clSilver;
        }
        EXPECT_GT(silver, 100) << gx;
        EXPECT_EQ(colorAt(bmp, gx, 1), clSilver);
        EXPECT_NE(colorAt(bmp, gx + 1, 100), clSilver);
    }
}

TEST(RadialPlot, KeyTenHasNoZeroLine)
{
    ASSERT_TRUE(radial::fill(10));
    const auto bmp = radial::plotR();
    ASSERT_EQ(bmp->Width(), 330);
    ASSERT_EQ(bmp->Height(), 200);
    expectFrameAndGrid(*bmp, { 90, 150, 210, 270 });
    EXPECT_EQ(colorAt(*bmp, 31, 38), clRed);
    EXPECT_NE(colorAt(*bmp, 31, 36), clRed);
    // No zero line on row 199 (only the frame) and no "0" label.
    for (int x : { 31, 60, 120, 200, 328 })
        EXPECT_NE(colorAt(*bmp, x, 199), clSilver) << x;
    EXPECT_FALSE(hasDarkPixel(*bmp, 20, 187, 29, 200));
    // Left of the frame only the two label cells hold anything.
    EXPECT_TRUE(hasDarkPixel(*bmp, 5, 20, 15, 33));
    EXPECT_TRUE(hasDarkPixel(*bmp, 15, 26, 30, 39));
    EXPECT_FALSE(hasDarkPixel(*bmp, 0, 40, 30, 200));
}

TEST(RadialPlot, KeyTwentyDrawsTheZeroLineAndItsLabel)
{
    ASSERT_TRUE(radial::fill(20));
    const auto bmp = radial::plotR();
    expectFrameAndGrid(*bmp, { 90, 150, 210, 270 });
    int silver = 0;
    for (int x = 30; x < 330; ++x) {
        const TColor c = colorAt(*bmp, x, 175);
        EXPECT_TRUE(c == clSilver || c == clRed) << x;
        silver += c == clSilver;
    }
    EXPECT_GT(silver, 100); // the curve settles on row 174 and its stroke covers 175
    EXPECT_EQ(colorAt(*bmp, 30, 175), clSilver);
    EXPECT_TRUE(hasDarkPixel(*bmp, 20, 163, 29, 176));
    EXPECT_EQ(colorAt(*bmp, 31, 33), clRed);
    EXPECT_NE(colorAt(*bmp, 31, 31), clRed);
}

TEST(RadialPlot, TitleCellHidesTheGrid)
{
    ASSERT_TRUE(radial::fill(10));
    const auto bmp = radial::plotR();
    for (int y = 3; y < 16; ++y)
        EXPECT_NE(colorAt(*bmp, 90, y), clSilver) << y;
    EXPECT_EQ(colorAt(*bmp, 90, 16), clSilver);
    EXPECT_EQ(colorAt(*bmp, 90, 2), clSilver);
}

TEST(RadialPlot, AxisLabelsFollowTheShell)
{
    const struct {
        int key;
        std::vector<int> gridColumns;
        int labels;
    } cases[] = { { 10, { 90, 150, 210, 270 }, 5 }, { 32, { 80, 130, 180, 230 }, 6 }, { 43, { 90, 150, 210, 270 }, 5 } };
    for (const auto& c : cases) {
        ASSERT_TRUE(radial::fill(c.key));
        const auto bmp = radial::plotP();
        const int g = c.gridColumns[1] - c.gridColumns[0];
        for (int gx : c.gridColumns) {
            EXPECT_EQ(colorAt(*bmp, gx, 1), clSilver) << c.key;
            EXPECT_EQ(colorAt(*bmp, gx, 200), clWhite) << c.key; // the frame ends on row 199
        }
        for (int t = 0; t < 6; ++t) {
            const int x = 28 + t * g;
            const bool drawn = hasDarkPixel(*bmp, x, 204, std::min(x + 8, 310), 217);
            EXPECT_EQ(drawn, t < c.labels) << c.key << " label " << t;
        }
        // The caption r/r1 and its subscript, cut at the bottom edge.
        EXPECT_TRUE(hasDarkPixel(*bmp, 310, 204, 322, 217));
        EXPECT_TRUE(hasDarkPixel(*bmp, 324, 210, 330, 220));
    }
}

TEST(RadialPlot, PanesTakeBothPicturesWhole)
{
    TPicture rys1(330, 200), rys2(330, 220);
    ASSERT_TRUE(radial::fill(42));
    rys1.Draw(0, 0, *radial::plotR());
    rys2.Draw(0, 0, *radial::plotP());
    ASSERT_TRUE(radial::fill(10));
    rys1.Draw(0, 0, *radial::plotR());
    rys2.Draw(0, 0, *radial::plotP());
    EXPECT_EQ(rys1.image(), radial::plotR()->toImage());
    EXPECT_EQ(rys2.image(), radial::plotP()->toImage());
}

} // namespace
