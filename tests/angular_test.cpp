/*
 * Checks the angular table, the curve points derived from it and the picture of the curve.
 * angular::fill() writes the global ylm2; curvePoint() and plot() take no key and show the last
 * fill, so each test fills before it reads. The expected points put the centre at (170, 110), k =
 * 0 straight up and k = 90 to the right, with a radius of at most 70.
 */
#include "angular/Angular.h"
#include "angular/AngularPlot.h"
#include "tests/PixelAsserts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keys are 10 * l + m for l up to 3 and m up to l, so 0 stands for l = 0, m = 0.
const int kKeys[] = { 0, 10, 11, 20, 21, 22, 30, 31, 32, 33 };

TEST(Angular, EveryTablePeaksAtSeventyAndClosesItsCurve)
{
    for (int key : kKeys) {
        ASSERT_TRUE(angular::fill(key)) << key;
        EXPECT_EQ(*std::max_element(ylm2.begin(), ylm2.end()), 70) << key;
        EXPECT_GE(*std::min_element(ylm2.begin(), ylm2.end()), 0) << key;
        EXPECT_EQ(angular::curvePoint(360), angular::curvePoint(0)) << key;
        for (int k = 0; k <= 360; ++k) {
            const angular::Point p = angular::curvePoint(k);
            // The square reaches 70 pixels either way from (170, 110).
            EXPECT_TRUE(p.x >= 100 && p.x <= 240 && p.y >= 40 && p.y <= 180) << key << " k " << k;
        }
    }
}

TEST(Angular, NamedPointsOfTheCurves)
{
    // Key 0 has the full radius in all four axis directions, 10 only up and down, 11 only
    // sideways; 21 is zero along both axes, so its points fall on the centre.
    const struct {
        int key;
        int k;
        angular::Point point;
    } cases[] = {
        { 0, 0, { 170, 40 } }, { 0, 90, { 240, 110 } }, { 0, 180, { 170, 180 } }, { 0, 270, { 100, 110 } },
        { 10, 0, { 170, 40 } }, { 10, 90, { 170, 110 } }, { 10, 180, { 170, 180 } }, { 10, 270, { 170, 110 } },
        { 11, 0, { 170, 110 } }, { 11, 90, { 240, 110 } }, { 11, 270, { 100, 110 } }, { 11, 360, { 170, 110 } },
        // With pi taken as 3.1415 the radius at 90 degrees is just under 17.5.
        { 20, 90, { 187, 110 } },
        { 21, 0, { 170, 110 } }, { 21, 90, { 170, 110 } }, { 21, 180, { 170, 110 } }, { 21, 270, { 170, 110 } },
        { 21, 360, { 170, 110 } },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(angular::fill(c.key));
        EXPECT_EQ(angular::curvePoint(c.k), c.point) << c.key << " k " << c.k;
    }
}

// A radius of 70 * cos² k is widest at 70 * 0.385 = 26.9 from the axis, which rounds to 27:
// columns 170 - 27 and 170 + 27.
TEST(Angular, KeyTenSpansColumns143To197)
{
    ASSERT_TRUE(angular::fill(10));
    int left = 1000, right = -1;
    for (int k = 0; k <= 360; ++k) {
        left = std::min(left, angular::curvePoint(k).x);
        right = std::max(right, angular::curvePoint(k).x);
    }
    EXPECT_EQ(left, 143);
    EXPECT_EQ(right, 197);
}

TEST(Angular, UnknownKeyLeavesTheTable)
{
    ASSERT_TRUE(angular::fill(21));
    // auto makes a copy, so a change to ylm2 would show in the comparison.
    const auto before = ylm2;
    EXPECT_FALSE(angular::fill(12));
    EXPECT_EQ(ylm2, before);
}

TEST(AngularPlot, FrameCurveAndLabel)
{
    ASSERT_TRUE(angular::fill(0));
    const auto bmp = angular::plot();
    ASSERT_EQ(bmp->Width(), 300);
    ASSERT_EQ(bmp->Height(), 200);
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(colorAt(*bmp, 40, y), clGray) << y;
        EXPECT_EQ(colorAt(*bmp, 299, y), clGray) << y;
    }
    for (int x = 40; x < 300; ++x)
        EXPECT_EQ(colorAt(*bmp, x, 199), clGray) << x;
    for (auto [x, y] : { std::pair { 170, 40 }, { 240, 110 }, { 170, 180 }, { 100, 110 } })
        EXPECT_EQ(colorAt(*bmp, x, y), clRed) << x << "," << y;
    // The curve is an outline, so the centre keeps the background.
    EXPECT_EQ(colorAt(*bmp, 170, 110), clWhite);

    // The two bars of the modulus, end pixels left out.
    for (int y = 26; y <= 39; ++y) {
        EXPECT_EQ(colorAt(*bmp, 3, y), clBlack) << y;
        EXPECT_EQ(colorAt(*bmp, 28, y), clBlack) << y;
    }
    // Rows 25 and 40 lie just past the two ends of the bar.
    EXPECT_NE(colorAt(*bmp, 3, 40), clBlack);
    EXPECT_NE(colorAt(*bmp, 3, 25), clBlack);
    EXPECT_TRUE(hasDarkPixel(*bmp, 6, 25, 12, 38));    // Y
    EXPECT_TRUE(hasDarkPixel(*bmp, 13, 31, 28, 44));   // l,m
    EXPECT_TRUE(hasDarkPixel(*bmp, 31, 20, 38, 33));   // 2
    EXPECT_TRUE(hasDarkPixel(*bmp, 90, 3, 250, 16));   // title
    EXPECT_FALSE(hasDarkPixel(*bmp, 0, 50, 40, 200));  // nothing else left of the frame
}

TEST(AngularPlot, SecondPlotLeavesNothingOfTheFirst)
{
    TPicture rys3(300, 200);
    ASSERT_TRUE(angular::fill(0));
    rys3.Draw(0, 0, *angular::plot());
    ASSERT_TRUE(angular::fill(10));
    rys3.Draw(0, 0, *angular::plot());
    // The third plot() still draws key 10, the last one filled, and so gives the expected picture.
    EXPECT_EQ(rys3.image(), angular::plot()->toImage());
    EXPECT_EQ(colorAt(rys3.image(), 240, 110), clWhite); // the circle's rightmost point is gone
}

} // namespace
