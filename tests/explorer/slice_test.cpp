// The explorer's slices against the window's grids and against the wave
// function pixel by pixel, their colours, and the same picture on every
// vector unit.
#include "explorer/render/PhasePalette.h"
#include "explorer/render/SliceRenderer.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/WaveFunction.h"
#include "orbital/Orbital.h"

#include <hwy/targets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using explorer::BrightnessScale;
using explorer::Plane;
using explorer::SliceSettings;
using hydrogen::Form;
using hydrogen::State;

namespace {

struct Picture {
    int size;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int column, int row) const { return pixels[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }
};

Picture draw(explorer::SliceRenderer& renderer, const SliceSettings& settings, int size)
{
    Picture p { size, std::vector<std::uint32_t>(std::size_t(size) * std::size_t(size)) };
    renderer.render(settings, size, p.pixels.data(), std::size_t(size));
    return p;
}

int channel(std::uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xff);
}

// The slice of the complex form, m = +|m|, in the xz plane through the
// nucleus at 301 x 301 pixels over the grid's own width: pixel (i, j) is
// cell (i + 1, j + 1). Each grid is |psi|^2 there up to its factor, within
// what its rounded coefficients allow (see the engine's test) and single
// precision.
TEST(ExplorerSlice, DensityIsEveryWindowGridUpToItsFactor)
{
    explorer::SliceRenderer renderer;
    for (const orbital::Row& row : orbital::kRows) {
        ASSERT_TRUE(orbital::fill(row.key));
        const int n = row.n, l = row.key / 10 % 10, m = row.key % 10;
        SliceSettings settings;
        settings.state = { n, l, m, Form::Complex };
        settings.extent = 150.5 / row.s;
        draw(renderer, settings, 301);
        const bool rounded = row.key == 300 || row.key == 400 || row.key / 10 == 42;
        std::vector<std::array<double, 3>> cells;
        double num = 0, den = 0, peak = 0;
        for (int i = 0; i < 301; i += 2)
            for (int j = 0; j < 301; j += 2) {
                const double x = (i - 150) / row.s, z = (150 - j) / row.s;
                const double rho = std::hypot(x, z) / n;
                const double factor = rho > 2.4 ? row.outerFactor : row.factor;
                const double grid = std::sqrt(psi2(i + 1, j + 1) / factor);
                const double slice = std::sqrt(double(renderer.densityAt(i, j)));
                const double terms = std::exp(-rho) * std::pow(1 + rho, n - 1) * 6;
                cells.push_back({ grid, slice, rounded ? 5e-4 * terms : 0.0 });
                num += grid * slice;
                den += slice * slice;
                peak = std::max(peak, grid);
            }
        const double K = num / den;
        for (const auto& [grid, slice, bound] : cells)
            ASSERT_NEAR(grid, K * slice, bound + 2e-5 * peak) << "key " << row.key;
    }
}

// Every pixel, mirrored or not, against psi at its centre: the colour from
// the wave function's own value, within one step of 255.
TEST(ExplorerSlice, EveryPixelIsTheColourOfPsiAtItsCentre)
{
    struct Case {
        State state;
        Plane plane;
        double offset;
        int size;
    };
    const Case cases[] = {
        { { 2, 1, 1, Form::Real }, Plane::XY, 0.0, 64 },  { { 2, 1, -1, Form::Real }, Plane::XY, 0.7, 65 },
        { { 3, 2, 1, Form::Real }, Plane::XZ, -1.5, 64 }, { { 4, 3, -2, Form::Real }, Plane::XY, 2.0, 61 },
        { { 4, 3, 3, Form::Real }, Plane::YZ, 1.0, 64 },  { { 5, 3, -3, Form::Real }, Plane::YZ, -2.5, 63 },
        { { 3, 1, 1 }, Plane::XY, 0.0, 64 },              { { 4, 2, -1 }, Plane::XY, 1.0, 63 },
        { { 5, 4, 3 }, Plane::XZ, 0.5, 64 },              { { 6, 5, -2 }, Plane::YZ, 3.0, 62 },
    };
    explorer::SliceRenderer renderer;
    for (const Case& c : cases) {
        SliceSettings settings;
        settings.state = c.state;
        settings.plane = c.plane;
        settings.offset = c.offset;
        const Picture picture = draw(renderer, settings, c.size);
        const hydrogen::WaveFunction psi(c.state);
        const double extent = renderer.extent();
        for (int row = 0; row < c.size; ++row)
            for (int column = 0; column < c.size; ++column) {
                const explorer::Point p = explorer::pointAt(settings, extent, c.size, column, row);
                const std::complex<double> v = psi(p.x, p.y, p.z);
                const double d = std::norm(v);
                const float brightness = float(explorer::brightnessOf(d, renderer.exposure(), BrightnessScale::Linear));
                const double r = std::abs(v);
                const std::uint32_t expected = explorer::pixel(
                    explorer::phaseColour(r > 0 ? float(v.real() / r) : 0.0f, r > 0 ? float(v.imag() / r) : 0.0f), brightness);
                const std::uint32_t got = picture.at(column, row);
                for (int shift : { 16, 8, 0 })
                    ASSERT_LE(std::abs(channel(got, shift) - channel(expected, shift)), 1)
                        << hydrogen::nameOf(c.state) << " " << explorer::planeName(c.plane) << " at " << column << ", " << row;
            }
    }
}

// 2p_z: +z orange, -z blue, the nodal plane dark; d_xy: the quadrants
// alternate; the complex 2p, m = 1 turns round the wheel with phi.
TEST(ExplorerSlice, PhaseColours)
{
    explorer::SliceRenderer renderer;
    const auto close = [&](std::uint32_t pixel, const explorer::Rgb& colour, float density) {
        const float brightness = float(explorer::brightnessOf(density, renderer.exposure(), BrightnessScale::Linear));
        const std::uint32_t expected = explorer::pixel(colour, brightness);
        for (int shift : { 16, 8, 0 })
            if (std::abs(channel(pixel, shift) - channel(expected, shift)) > 1)
                return false;
        return true;
    };
    SliceSettings pz;
    pz.state = { 2, 1, 0, Form::Real };
    const Picture p = draw(renderer, pz, 101);
    for (int column = 20; column <= 80; column += 10) {
        EXPECT_TRUE(close(p.at(column, 30), explorer::kPositive, renderer.densityAt(column, 30))) << column;
        EXPECT_TRUE(close(p.at(column, 70), explorer::kNegative, renderer.densityAt(column, 70))) << column;
        EXPECT_EQ(p.at(column, 50), 0xff000000u) << "the nodal plane z = 0";
    }
    SliceSettings dxy;
    dxy.state = { 3, 2, -2, Form::Real };
    dxy.plane = Plane::XY;
    const Picture q = draw(renderer, dxy, 100);
    const auto hue = [&](int column, int row) { return channel(q.at(column, row), 16) > channel(q.at(column, row), 0); };
    EXPECT_TRUE(hue(70, 30));  // +x +y: orange
    EXPECT_FALSE(hue(30, 30)); // -x +y: blue
    EXPECT_TRUE(hue(30, 70));  // -x -y: orange
    EXPECT_FALSE(hue(70, 70)); // +x -y: blue
    SliceSettings wheel;
    wheel.state = { 2, 1, 1, Form::Complex };
    wheel.plane = Plane::XY;
    const Picture w = draw(renderer, wheel, 101);
    // psi ~ -(x + iy) (the Condon-Shortley phase): +x is the phase pi.
    const float b = renderer.densityAt(80, 50);
    EXPECT_TRUE(close(w.at(80, 50), explorer::phaseColour(-1, 0), b));
    EXPECT_TRUE(close(w.at(20, 50), explorer::phaseColour(1, 0), b));
    EXPECT_TRUE(close(w.at(50, 20), explorer::phaseColour(0, -1), b));
    EXPECT_TRUE(close(w.at(50, 80), explorer::phaseColour(0, 1), b));
}

// The default slice shows where the electron is: where the plane crosses
// the region inside the surface that encloses 90 % of the probability, every
// pixel is lit (its brightest channel at a quarter of full or more), for
// every state to n = 12 in both forms. With the brightness set by the peak
// of |psi|^2, the outer shells of 5s were black.
TEST(ExplorerSlice, TheDefaultSliceLightsThe90PercentRegion)
{
    explorer::SliceRenderer renderer;
    const int size = 64;
    double darkest = 1;
    std::string darkestName;
    for (int n = 1; n <= 12; ++n)
        for (int l = 0; l < n; ++l)
            for (int m = -l; m <= l; ++m)
                for (Form form : { Form::Real, Form::Complex }) {
                    SliceSettings s;
                    s.state = { n, l, m, form };
                    const Picture p = draw(renderer, s, size);
                    const double iso = hydrogen::isovalue(s.state, 0.9);
                    int inside = 0, bright = 0;
                    for (int row = 0; row < size; ++row)
                        for (int column = 0; column < size; ++column) {
                            if (renderer.densityAt(column, row) < iso)
                                continue;
                            const std::uint32_t q = p.at(column, row);
                            ++inside;
                            bright += std::max({ channel(q, 16), channel(q, 8), channel(q, 0) }) >= 56;
                        }
                    const double share = inside > 0 ? double(bright) / inside : 1;
                    if (share < darkest)
                        darkest = share, darkestName = hydrogen::nameOf(s.state);
                }
    EXPECT_GE(darkest, 0.99) << darkestName;
}

// The same for states beyond n = 12, with the region found from psi in
// double precision: in single precision their factors over- and underflow,
// and the outer lobes of (26, 19, 9) were black.
TEST(ExplorerSlice, HighStatesLightThe90PercentRegionToo)
{
    explorer::SliceRenderer renderer;
    const int size = 96;
    for (const hydrogen::State& state : { hydrogen::State { 26, 19, 9, Form::Complex }, hydrogen::State { 22, 20, 0, Form::Real },
                                          hydrogen::State { 30, 29, 29, Form::Real }, hydrogen::State { 30, 0, 0, Form::Real } }) {
        SliceSettings s;
        s.state = state;
        const Picture p = draw(renderer, s, size);
        const double extent = explorer::extentOf(s), iso = hydrogen::isovalue(state, 0.9);
        const hydrogen::WaveFunction psi(state);
        int inside = 0, bright = 0;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column) {
                const double x = ((column + 0.5) / size * 2 - 1) * extent, z = (1 - (row + 0.5) / size * 2) * extent;
                if (psi.density(x, 0, z) < iso)
                    continue;
                const std::uint32_t q = p.at(column, row);
                ++inside;
                bright += std::max({ channel(q, 16), channel(q, 8), channel(q, 0) }) >= 56;
            }
        ASSERT_GT(inside, 50) << hydrogen::nameOf(state);
        EXPECT_GE(double(bright) / inside, 0.97) << hydrogen::nameOf(state);
    }
}

// The log scale runs from the 99 % surface (or, where the picture's edge
// cuts that, from the edge's largest |psi|^2) to the peak: 4s shows its
// outer shell, and no lobe of 2p_z ends in a straight edge at the border.
TEST(ExplorerSlice, TheLogScaleShowsTheOuterShellsAndNoEdge)
{
    explorer::SliceRenderer renderer;
    SliceSettings s;
    s.state = { 4, 0, 0 };
    s.scale = BrightnessScale::Logarithmic;
    const Picture log = draw(renderer, s, 200);
    EXPECT_GT(channel(log.at(100 + 66, 100), 8), 60); // two thirds out, in the outer shell
    s.state = { 2, 1, 0, Form::Real };
    const int size = 120;
    const Picture p = draw(renderer, s, size);
    for (int k = 0; k < size; ++k)
        for (const auto& [column, row] : { std::pair { k, 0 }, { k, size - 1 }, { 0, k }, { size - 1, k } })
            ASSERT_EQ(p.at(column, row) & 0xffffff, 0u) << column << ", " << row;
    EXPECT_GE(renderer.exposure().decades, 1);
}

// The same picture on every vector unit, within one step of 255.
TEST(ExplorerSlice, EveryVectorTargetDrawsTheSamePicture)
{
    SliceSettings s;
    s.state = { 5, 3, -1, Form::Complex };
    s.plane = Plane::XZ;
    s.offset = 1.25;
    s.scale = BrightnessScale::Logarithmic;
    s.contours = { 0.25, 0.5 };
    std::vector<Picture> pictures;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        explorer::SliceRenderer renderer;
        pictures.push_back(draw(renderer, s, 157));
    }
    hwy::SetSupportedTargetsForTest(0);
    ASSERT_GE(pictures.size(), 2u);
    for (const Picture& p : pictures)
        for (std::size_t k = 0; k < p.pixels.size(); ++k)
            for (int shift : { 16, 8, 0 })
                ASSERT_LE(std::abs(channel(p.pixels[k], shift) - channel(pictures.front().pixels[k], shift)), 1) << k;
}

} // namespace
