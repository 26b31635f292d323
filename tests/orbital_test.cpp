#include "orbital/DensityMap.h"
#include "orbital/Orbital.h"
#include "tests/PixelAsserts.h"
#include "tests/ReferenceFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

const int kKeys[] = { 100, 200, 210, 211, 300, 310, 311, 320, 321, 322,
                      400, 410, 411, 420, 421, 422, 430, 431, 432, 433 };

TEST(Orbital, EveryGridEqualsThePlainCellByCellFillToTheLastBit)
{
    const auto expected = std::make_unique<DensityGrid>();
    for (int key : kKeys) {
        ASSERT_TRUE(reference::fill(key, *expected));
        // Refilled over another key's grid, so that no stale cell can pass.
        ASSERT_TRUE(orbital::fill(key == 100 ? 433 : 100));
        ASSERT_TRUE(orbital::fill(key));
        for (int j = 1; j <= DensityGrid::kSize; ++j)
            ASSERT_EQ(std::memcmp(psi2.row(j), expected->row(j), sizeof(double) * DensityGrid::kSize), 0)
                << "key " << key << ", row " << j;
    }
}

TEST(Orbital, NucleusHoldsTheFactorForSOrbitalsAndZeroOtherwise)
{
    for (int key : kKeys) {
        ASSERT_TRUE(orbital::fill(key));
        const double expected = key == 100 ? 265 : key == 200 ? 5000 : key == 300 ? 10000 : key == 400 ? 50000 : 0;
        EXPECT_EQ(psi2(151, 151), expected) << key;
    }
}

TEST(Orbital, EveryGridIsMirrorSymmetricAndInRange)
{
    for (int key : kKeys) {
        ASSERT_TRUE(orbital::fill(key));
        for (int i = 1; i <= 301; ++i)
            for (int j = 1; j <= 301; ++j) {
                const double v = psi2(i, j);
                ASSERT_EQ(v, psi2(302 - i, j)) << key << " at " << i << "," << j;
                ASSERT_EQ(v, psi2(i, 302 - j)) << key << " at " << i << "," << j;
                ASSERT_TRUE(v >= 0 && v <= 50000) << key;
            }
    }
}

TEST(Orbital, NodalLinesThroughTheNucleus)
{
    const struct {
        int key;
        bool row151, column151;
    } cases[] = { { 210, true, false }, { 211, false, true }, { 321, true, true }, { 421, true, true } };
    for (const auto& c : cases) {
        ASSERT_TRUE(orbital::fill(c.key));
        for (int k = 1; k <= 301; ++k) {
            if (c.row151) {
                EXPECT_EQ(psi2(k, 151), 0) << c.key << " column " << k;
            }
            if (c.column151) {
                EXPECT_EQ(psi2(151, k), 0) << c.key << " row " << k;
            }
        }
    }
}

TEST(Orbital, NamedCells)
{
    const struct {
        int key, i, j;
        double value, tolerance;
    } cases[] = {
        { 100, 251, 151, 265 * std::exp(-2.0), 1e-9 },
        { 200, 181, 151, 0, 0 },
        { 210, 151, 175, 1750 * std::exp(-2.0), 1e-9 },
        { 310, 151, 115, 0, 0 },
        // Key 300 takes factor 10000 inside rho = 2.4 and 20000 outside it.
        { 300, 194, 151, 0.0691, 5e-4 },
        { 300, 195, 151, 1.4065, 5e-4 },
        { 300, 231, 151, 77.08, 5e-3 },
        { 300, 194, 147, 10000 * std::pow(std::exp(-2.3992) * (1 - 2 * 2.3992 + 0.667 * 2.3992 * 2.3992), 2), 1e-2 },
        // 0.333 rather than 1/3 moves the node of (1 - rho / 3) off rho = 3.
        { 422, 199, 151, 0.0020, 5e-5 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(orbital::fill(c.key));
        EXPECT_NEAR(psi2(c.i, c.j), c.value, c.tolerance) << c.key << " at " << c.i << "," << c.j;
    }
    ASSERT_TRUE(orbital::fill(422));
    EXPECT_GT(psi2(199, 151), 0);
}

TEST(Orbital, KeyThreeHundredThresholdDoublesTheOuterRing)
{
    ASSERT_TRUE(orbital::fill(300));
    const double rho = 80.0 / 18;
    const double psi = std::exp(-rho) * (1 - 2 * rho + 0.667 * rho * rho);
    EXPECT_NEAR(psi2(231, 151), 20000 * psi * psi, 1e-9);
    // Cell (187, 127): 36 and 24 steps from the nucleus, rho just above 2.4.
    const double outer = std::sqrt(36.0 * 36 + 24.0 * 24) / 18;
    const double psiOuter = std::exp(-outer) * (1 - 2 * outer + 0.667 * outer * outer);
    EXPECT_NEAR(psi2(187, 127), 20000 * psiOuter * psiOuter, 1e-9);
}

TEST(DensityMap, LevelsRoundHalfToEvenAndCapAt255)
{
    const struct {
        double v;
        int level;
    } cases[] = { { 0, 0 }, { 0.5, 0 }, { 1.5, 2 }, { 35.864, 36 }, { 254.5, 254 }, { 255.4, 255 },
                  { 255.5, 255 }, { 300, 255 }, { 50000, 255 } };
    for (const auto& c : cases)
        EXPECT_EQ(orbital::level(c.v), c.level) << c.v;
    EXPECT_EQ(orbital::mapColor(0), rgbColor(0, 0, 64));
    EXPECT_EQ(orbital::mapColor(255), rgbColor(255, 255, 64));
    EXPECT_EQ(orbital::mapColor(36), rgbColor(36, 36, 64));
}

// Every pixel outside the title box is the map colour of its cell; column 0
// and row 0 stay white.
void expectMapOfGrid(const TBitmap& bmp, const QRect& title)
{
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            if (title.contains(x, y))
                continue;
            const TColor c = colorAt(bmp, x, y);
            if (x == 0 || y == 0) {
                ASSERT_EQ(c, clWhite) << x << "," << y;
            } else {
                ASSERT_EQ(c, orbital::mapColor(orbital::level(psi2(x, y)))) << x << "," << y;
            }
        }
}

TEST(DensityMap, EveryOrbitalMapsCellByCell)
{
    for (int key : kKeys) {
        ASSERT_TRUE(orbital::fill(key));
        const auto bmp = orbital::plot();
        ASSERT_EQ(bmp->Width(), 300);
        ASSERT_EQ(bmp->Height(), 300);
        const QRect title(50, 8, bmp->Canvas.TextWidth(QStringLiteral("The probability density (2D visualization)")), 13);
        expectMapOfGrid(*bmp, title);
        for (int y = 1; y < 300; ++y)
            for (int x = 1; x < 300; ++x) {
                const TColor c = colorAt(*bmp, x, y);
                if (!title.contains(x, y)) {
                    ASSERT_TRUE(blueOf(c) == 64 && redOf(c) == greenOf(c)) << key;
                }
            }
    }
}

TEST(DensityMap, NamedPixels)
{
    ASSERT_TRUE(orbital::fill(100));
    auto bmp = orbital::plot();
    EXPECT_EQ(colorAt(*bmp, 151, 151), rgbColor(255, 255, 64));
    EXPECT_EQ(colorAt(*bmp, 251, 151), orbital::mapColor(36));

    ASSERT_TRUE(orbital::fill(210));
    bmp = orbital::plot();
    for (int x = 1; x < 300; ++x)
        EXPECT_EQ(colorAt(*bmp, x, 151), rgbColor(0, 0, 64)) << x;
    EXPECT_EQ(colorAt(*bmp, 151, 175), orbital::mapColor(237));

    ASSERT_TRUE(orbital::fill(200));
    bmp = orbital::plot();
    for (auto [x, y] : { std::pair { 181, 151 }, { 121, 151 }, { 151, 121 }, { 151, 181 } })
        EXPECT_EQ(colorAt(*bmp, x, y), orbital::mapColor(0)) << x << "," << y;
    EXPECT_EQ(colorAt(*bmp, 151, 151), orbital::mapColor(255));
}

TEST(DensityMap, CellsOfColumnsAndRows300And301AreNeverShown)
{
    ASSERT_TRUE(orbital::fill(100));
    for (int k = 1; k <= 301; ++k) {
        psi2(300, k) = psi2(301, k) = 255;
        psi2(k, 300) = psi2(k, 301) = 255;
        psi2(299, k) = psi2(k, 299) = 0;
    }
    const auto bmp = orbital::plot();
    for (int k = 1; k < 300; ++k) {
        EXPECT_EQ(colorAt(*bmp, 299, k), orbital::mapColor(0)) << k;
        EXPECT_EQ(colorAt(*bmp, k, 299), orbital::mapColor(0)) << k;
    }
}

TEST(DensityMap, TitleIsANavyBoxWithWhiteLetters)
{
    ASSERT_TRUE(orbital::fill(400));
    const auto bmp = orbital::plot();
    const int width = bmp->Canvas.TextWidth(QStringLiteral("The probability density (2D visualization)"));
    ASSERT_GT(width, 150);
    EXPECT_EQ(colorAt(*bmp, 50, 8), clNavy);
    EXPECT_EQ(colorAt(*bmp, 50 + width - 1, 20), clNavy);
    EXPECT_NE(colorAt(*bmp, 50 + width, 8), clNavy);
    EXPECT_NE(colorAt(*bmp, 50, 21), clNavy);
    bool white = false;
    for (int y = 8; y < 21; ++y)
        for (int x = 50; x < 50 + width; ++x)
            white |= colorAt(*bmp, x, y) == clWhite;
    EXPECT_TRUE(white);
}

TEST(DensityMap, UnknownKeyLeavesTheGridAndThePane)
{
    TPicture rys4(300, 300);
    ASSERT_TRUE(orbital::fill(433));
    rys4.Draw(0, 0, *orbital::plot());
    const QImage before = rys4.image();
    EXPECT_FALSE(orbital::fill(212));
    EXPECT_EQ(rys4.image(), before);
    EXPECT_EQ(rys4.image(), orbital::plot()->toImage());
}

} // namespace
