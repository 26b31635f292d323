// The 3D views: where the surface's silhouette lies against the engine's
// isovalue, the colours of its lobes, the cloud's mirror symmetry and the
// node rings that its cut-away shows, the dots, and the same bits on any
// number of threads and (within one step) on every vector unit; the final
// picture against a reference with many more samples.
#include "explorer/model/FileNames.h"
#include "explorer/render/Anaglyph.h"
#include "explorer/render/OrbitRenderer.h"
#include "explorer/render/PhasePalette.h"
#include "explorer/render/Projection.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/RadialProfile.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/WaveFunction.h"

#include <hwy/targets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstdint>
#include <cstdlib>
#include <vector>

using explorer::OrbitSettings;
using explorer::OrbitStyle;
using explorer::Sampling;
using hydrogen::Form;
using hydrogen::State;

namespace {

struct Picture {
    int size;
    const std::vector<std::uint32_t>& pixels;
    std::uint32_t at(int column, int row) const { return pixels[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }
};

int channel(std::uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xff);
}

bool lit(std::uint32_t pixel)
{
    return (pixel & 0xffffff) != 0;
}

// The side view (x to the right, z up), orthographic: where the tests below
// know where each lobe lands.
OrbitSettings sideView()
{
    OrbitSettings s;
    s.camera = explorer::OrbitCamera::standard(0, 0);
    s.perspective = false;
    return s;
}

OrbitSettings surfaceOf(const State& state, double extent)
{
    OrbitSettings s = sideView();
    s.state = state;
    s.style = OrbitStyle::Surface;
    s.extent = extent;
    return s;
}

// The pixel whose centre lies nearest to coordinate a (bohr) of a picture
// of half-width extent: columns left to right, rows top to bottom.
double pixelOf(double a, double extent, int size)
{
    return (a / extent + 1) * size / 2 - 0.5;
}

// The outermost point, along the picture's right and up, of the region
// |psi|^2 > iso in the xz plane (where 2p_z and 3d_z2 reach farthest, by
// their symmetry about z): each z line bisected from outside inwards.
struct Reach {
    double right, up;
};
Reach reachOf(const State& state, double iso, double bound)
{
    const hydrogen::WaveFunction psi(state);
    Reach reach { 0, 0 };
    const int lines = 2000;
    for (int k = 0; k <= lines; ++k) {
        const double c = bound * k / lines;
        // Along x at height c and along z at offset c: the last inside point.
        for (int axis = 0; axis < 2; ++axis) {
            const auto inside = [&](double t) { return axis == 0 ? psi.density(t, 0, c) > iso : psi.density(c, 0, t) > iso; };
            double last = -1;
            for (int j = 2000; j >= 0 && last < 0; --j)
                if (inside(bound * j / 2000))
                    last = bound * j / 2000;
            if (last < 0)
                continue;
            double lo = last, hi = last + bound / 2000;
            for (int i = 0; i < 60; ++i)
                (inside(0.5 * (lo + hi)) ? lo : hi) = 0.5 * (lo + hi);
            (axis == 0 ? reach.right : reach.up) = std::max(axis == 0 ? reach.right : reach.up, lo);
        }
    }
    return reach;
}

// The last lit column of a row and the first lit row of a column.
int lastLitColumn(const Picture& p, int row)
{
    for (int c = p.size - 1; c >= 0; --c)
        if (lit(p.at(c, row)))
            return c;
    return -1;
}

TEST(OrbitSurface, SilhouetteLiesOnTheIsovalueOnBothAxes)
{
    struct Case {
        State state;
        double extent;
    };
    const Case cases[] = { { { 2, 1, 0, Form::Real }, 9 }, { { 3, 2, 0, Form::Real }, 20 } };
    explorer::OrbitRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.n * 10 + c.state.l);
        const int size = 241;
        const auto frame = renderer.render(surfaceOf(c.state, c.extent), explorer::kFinalSampling, size);
        const Picture p { size, frame->pixels };
        const Reach reach = reachOf(c.state, frame->isovalue, c.extent);
        // Rightmost: over all rows; topmost: over all columns.
        int right = -1, top = size;
        for (int row = 0; row < size; ++row)
            right = std::max(right, lastLitColumn(p, row));
        for (int column = 0; column < size; ++column)
            for (int row = 0; row < size; ++row)
                if (lit(p.at(column, row))) {
                    top = std::min(top, row);
                    break;
                }
        EXPECT_NEAR(right, pixelOf(reach.right, c.extent, size), 1.0);
        EXPECT_NEAR(size - 1 - top, pixelOf(reach.up, c.extent, size), 1.0);
    }
}

TEST(OrbitSurface, LobesHaveTheSignsColours)
{
    explorer::OrbitRenderer renderer;
    const int size = 201;
    const auto orange = [](std::uint32_t pixel) { return channel(pixel, 16) > channel(pixel, 0) + 40; };
    const auto blue = [](std::uint32_t pixel) { return channel(pixel, 0) > channel(pixel, 16) + 40; };
    // 2p_z: the +z lobe orange, the -z lobe blue.
    {
        const auto frame = renderer.render(surfaceOf({ 2, 1, 0, Form::Real }, 9), explorer::kFinalSampling, size);
        const Picture p { size, frame->pixels };
        const int up = int(std::lround(pixelOf(-4, 9, size))), down = int(std::lround(pixelOf(4, 9, size)));
        EXPECT_TRUE(orange(p.at(size / 2, up)));
        EXPECT_TRUE(blue(p.at(size / 2, down)));
    }
    // 3d_z2 seen from above: the +z lobe in the middle, inside the blue ring.
    {
        OrbitSettings s = surfaceOf({ 3, 2, 0, Form::Real }, 20);
        s.camera = explorer::OrbitCamera::standard(0, 90);
        const auto frame = renderer.render(s, explorer::kFinalSampling, size);
        const Picture p { size, frame->pixels };
        const double iso = frame->isovalue;
        // Along the middle row from the nucleus out: the lobe, the ring up
        // to the surface's reach, then nothing.
        const Reach reach = reachOf(s.state, iso, 20);
        const int edge = int(std::lround(pixelOf(reach.right, 20, size)));
        EXPECT_TRUE(orange(p.at(size / 2, size / 2)));
        const double ring = 0.85 * reach.right;
        EXPECT_TRUE(blue(p.at(int(std::lround(pixelOf(ring, 20, size))), size / 2)));
        EXPECT_TRUE(blue(p.at(size / 2, int(std::lround(pixelOf(-ring, 20, size))))));
        EXPECT_TRUE(blue(p.at(edge - 2, size / 2)));
        EXPECT_FALSE(lit(p.at(edge + 2, size / 2)));
    }
}

TEST(OrbitSurface, OneSIsADiscOfThe90PercentRadius)
{
    explorer::OrbitRenderer renderer;
    const int size = 200;
    const double extent = 4;
    const auto frame = renderer.render(surfaceOf({ 1, 0, 0, Form::Real }, extent), explorer::kFinalSampling, size);
    const Picture p { size, frame->pixels };
    const double radius = hydrogen::RadialProfile(1, 0).radiusEnclosing(0.9) / extent * size / 2; // pixels
    int wrong = 0;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const double d = std::hypot(column + 0.5 - size / 2.0, row + 0.5 - size / 2.0);
            if (d < radius - 1)
                wrong += !lit(p.at(column, row));
            else if (d > radius + 1)
                wrong += lit(p.at(column, row));
        }
    EXPECT_EQ(wrong, 0);
}

// The standard view is oblique: no two lobes of the cubic orbitals lie one
// behind the other, as half of them do in the side view, so that 3d_xy
// shows four lobes and 4f_xyz eight. Each lobe's peak lands well apart from
// every other one in the picture, and the picture is the view's own.
TEST(OrbitSurface, TheStandardViewShowsEveryLobeApart)
{
    const struct {
        State state;
        std::vector<explorer::Vector3> lobes; // directions of the lobes
    } cases[] = {
        { { 3, 2, -2, Form::Real }, { { 1, 1, 0 }, { -1, 1, 0 }, { 1, -1, 0 }, { -1, -1, 0 } } },
        { { 3, 2, 2, Form::Real }, { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 } } },
        { { 4, 3, -2, Form::Real },
          { { 1, 1, 1 }, { -1, 1, 1 }, { 1, -1, 1 }, { -1, -1, 1 }, { 1, 1, -1 }, { -1, 1, -1 }, { 1, -1, -1 }, { -1, -1, -1 } } },
    };
    // The least distance between two lobes' peaks in the picture, in
    // half-widths of the picture.
    explorer::OrbitRenderer renderer;
    const auto closest = [&](const OrbitSettings& s, const std::vector<explorer::Vector3>& lobes) {
        const hydrogen::WaveFunction psi(s.state);
        const double extent = renderer.render(s, explorer::kFinalSampling, 16)->extent;
        const explorer::Projection projection(s.camera, extent, s.perspective);
        std::vector<explorer::Projection::Projected> peaks;
        for (const explorer::Vector3& direction : lobes) {
            const explorer::Vector3 unit = explorer::normalized(direction);
            double best = 0, at = 0;
            for (int k = 1; k < 2000; ++k) {
                const double r = extent * k / 2000;
                const double v = std::abs(psi(r * unit.x, r * unit.y, r * unit.z).real());
                if (v > best)
                    best = v, at = r;
            }
            peaks.push_back(projection.project(at * unit));
        }
        double least = 1e9;
        for (std::size_t a = 0; a < peaks.size(); ++a)
            for (std::size_t b = a + 1; b < peaks.size(); ++b)
                least = std::min(least, std::hypot(peaks[a].u - peaks[b].u, peaks[a].v - peaks[b].v));
        return least;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(explorer::orbitFileName(surfaceOf(c.state, 0)));
        OrbitSettings side = surfaceOf(c.state, 0);
        OrbitSettings standard = side;
        standard.camera = OrbitSettings().camera;
        standard.perspective = explorer::kDefaultPerspective;
        EXPECT_EQ(standard.camera, explorer::OrbitCamera::standard(explorer::kStandardTurn, explorer::kStandardTilt));
        if (c.state.m == -2) {
            EXPECT_LT(closest(side, c.lobes), 0.01) << "in the side view, lobes lie one behind another";
        }
        // 0.16 to 0.22 for these; turned alone or tilted alone, 0.08 to 0.14.
        EXPECT_GT(closest(standard, c.lobes), 0.15);
        EXPECT_NE(renderer.render(side, explorer::kFinalSampling, 64)->pixels,
                  renderer.render(standard, explorer::kFinalSampling, 64)->pixels);
    }
}

// The automatic extent shows the surface whole, at 99 % too, in the
// standard view and in perspective: nothing is lit at the picture's edge;
// and the cloud has faded to black there.
TEST(OrbitSurface, NoLobeIsCutAtThePicturesEdge)
{
    explorer::OrbitRenderer renderer;
    const int size = 160;
    for (const State& state : { State { 2, 1, 0, Form::Real }, State { 3, 2, 0, Form::Real }, State { 4, 3, -2, Form::Real },
                                State { 10, 2, 0, Form::Real } })
        for (OrbitStyle style : { OrbitStyle::Surface, OrbitStyle::Cloud }) {
            OrbitSettings s;
            s.state = state;
            s.style = style;
            s.fraction = 0.99;
            SCOPED_TRACE(explorer::orbitFileName(s));
            const auto frame = renderer.render(s, explorer::kFinalSampling, size);
            const Picture p { size, frame->pixels };
            int brightest = 0;
            for (int k = 0; k < size; ++k)
                for (const auto& [column, row] : { std::pair { k, 0 }, { k, size - 1 }, { 0, k }, { size - 1, k } })
                    for (int shift : { 16, 8, 0 })
                        brightest = std::max(brightest, channel(p.at(column, row), shift));
            EXPECT_LE(brightest, style == OrbitStyle::Surface ? 0 : 6);
        }
}

// The default cloud shows where the electron is: inside the silhouette of
// the surface that encloses 90 % of the probability, at least 70 % of the
// pixels are lit (the rest are the soft rim, where rays cross little of the
// cloud), for every state to n = 12 in both forms (the complex m < 0 draw as
// their m > 0 twins). Lit: the brightest channel at 32 or more, an eighth of
// full. With the brightness set by the peak of |psi|^2, 3p_y had none.
TEST(OrbitCloud, TheDefaultCloudLightsThe90PercentRegion)
{
    explorer::OrbitRenderer renderer;
    const int size = 48;
    double darkest = 1;
    std::string darkestName;
    for (int n = 1; n <= 12; ++n)
        for (int l = 0; l < n; ++l)
            for (int m = -l; m <= l; ++m)
                for (Form form : { Form::Real, Form::Complex }) {
                    if (form == Form::Complex && m < 0)
                        continue;
                    OrbitSettings s;
                    s.state = { n, l, m, form };
                    const auto cloud = renderer.render(s, explorer::kFinalSampling, size);
                    const std::vector<std::uint32_t> shown = cloud->pixels;
                    s.style = OrbitStyle::Surface;
                    s.extent = cloud->extent;
                    const auto surface = renderer.render(s, explorer::kFinalSampling, size);
                    int inside = 0, bright = 0;
                    for (std::size_t k = 0; k < shown.size(); ++k) {
                        if (!lit(surface->pixels[k]))
                            continue;
                        ++inside;
                        bright += std::max({ channel(shown[k], 16), channel(shown[k], 8), channel(shown[k], 0) }) >= 32;
                    }
                    const double share = double(bright) / std::max(inside, 1);
                    if (share < darkest)
                        darkest = share, darkestName = hydrogen::nameOf(s.state);
                }
    EXPECT_GE(darkest, 0.7) << darkestName;
    std::printf("darkest: %s, %.3f of its 90 %% silhouette lit\n", darkestName.c_str(), darkest);
}

// Two surfaces at once: inside the inner one's silhouette, away from the
// edges, a pixel is the outer surface's colour over the inner one's at the
// outer's opacity; between the two silhouettes, the outer one's over black.
TEST(OrbitSurface, TheInnerSurfaceShowsThroughTheOuterOne)
{
    explorer::OrbitRenderer renderer(2);
    const int size = 100;
    OrbitSettings outer = surfaceOf({ 2, 1, 0, Form::Real }, 9);
    OrbitSettings inner = outer;
    inner.fraction = 0.5;
    OrbitSettings both = outer;
    both.innerFraction = 0.5;
    const std::vector<std::uint32_t> o = renderer.render(outer, explorer::kFinalSampling, size)->pixels;
    const std::vector<std::uint32_t> i = renderer.render(inner, explorer::kFinalSampling, size)->pixels;
    const std::vector<std::uint32_t> b = renderer.render(both, explorer::kFinalSampling, size)->pixels;
    int checked[2] = { 0, 0 };
    double sum = 0, worst = 0;
    for (int row = 1; row + 1 < size; ++row)
        for (int column = 1; column + 1 < size; ++column) {
            bool steady = true; // the same hits all round: no silhouette here
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::size_t n = std::size_t((row + dy) * size + column + dx), k = std::size_t(row * size + column);
                    steady &= lit(o[n]) == lit(o[k]) && lit(i[n]) == lit(i[k]);
                }
            const std::size_t k = std::size_t(row * size + column);
            if (!steady || !lit(o[k]))
                continue;
            for (int shift : { 16, 8, 0 }) {
                const double expected = explorer::kOuterOpacity * channel(o[k], shift) + (1 - explorer::kOuterOpacity) * channel(i[k], shift);
                const double d = std::abs(channel(b[k], shift) - expected);
                sum += d;
                worst = std::max(worst, d);
            }
            ++checked[lit(i[k])];
        }
    // Each picture rounds, and one may refine a pixel that another does not.
    EXPECT_LE(sum / (3.0 * (checked[0] + checked[1])), 0.6);
    EXPECT_LE(worst, 4);
    EXPECT_GT(checked[0], 100); // between the silhouettes
    EXPECT_GT(checked[1], 100); // inside both
}

// Red-cyan stereo: red is the left eye's picture in grey, green and blue
// the right eye's, bit for bit, in every 3D view; the eyes see the near
// lobe of 2p_y (at -y, towards the side view's viewer) shifted apart, the
// left eye's to the right, so that it stands out of the screen.
TEST(OrbitStereo, TheAnaglyphsChannelsAreTheTwoEyes)
{
    explorer::OrbitRenderer renderer(2);
    for (OrbitStyle style : { OrbitStyle::Cloud, OrbitStyle::Surface, OrbitStyle::Dots }) {
        OrbitSettings s;
        s.state = { 3, 2, 1, Form::Real };
        s.style = style;
        s.dots = 20000;
        SCOPED_TRACE(explorer::orbitFileName(s));
        OrbitSettings eye = s;
        eye.camera = explorer::eyeCamera(s.camera, explorer::Eye::Left);
        const std::vector<std::uint32_t> left = renderer.render(eye, explorer::kFinalSampling, 96)->pixels;
        eye.camera = explorer::eyeCamera(s.camera, explorer::Eye::Right);
        const std::vector<std::uint32_t> right = renderer.render(eye, explorer::kFinalSampling, 96)->pixels;
        s.anaglyph = true;
        const auto stereo = renderer.render(s, explorer::kFinalSampling, 96);
        EXPECT_EQ(explorer::orbitFileName(stereo->settings), explorer::orbitFileName(s));
        ASSERT_EQ(stereo->pixels.size(), left.size());
        EXPECT_NE(left, right);
        for (std::size_t k = 0; k < left.size(); ++k) {
            ASSERT_EQ(std::uint32_t(channel(stereo->pixels[k], 16)), explorer::anaglyphRed(left[k])) << k;
            ASSERT_EQ(stereo->pixels[k] & 0xffff, right[k] & 0xffff) << k;
        }
    }
    const auto centre = [&](explorer::Eye which) {
        OrbitSettings s = surfaceOf({ 2, 1, -1, Form::Real }, 8);
        s.camera = explorer::eyeCamera(s.camera, which);
        const auto frame = renderer.render(s, explorer::kFinalSampling, 120);
        const Picture p { 120, frame->pixels };
        double sum = 0;
        int count = 0;
        for (int row = 0; row < 120; ++row)
            for (int column = 0; column < 120; ++column)
                if (channel(p.at(column, row), 0) > channel(p.at(column, row), 16) + 20) // the near lobe, psi < 0
                    sum += column, ++count;
        return sum / std::max(count, 1);
    };
    EXPECT_GT(centre(explorer::Eye::Left), centre(explorer::Eye::Right) + 0.5);
}

// Orbitals even in x (and in z) give pictures that mirror to the bit.
TEST(OrbitCloud, SymmetricOrbitalsGiveMirrorSymmetricPictures)
{
    struct Case {
        State state;
        bool upDown;
        explorer::BrightnessScale scale;
    };
    const Case cases[] = {
        { { 2, 1, 0, Form::Real }, false, explorer::BrightnessScale::Linear },
        { { 3, 2, 0, Form::Real }, true, explorer::BrightnessScale::Linear },
        { { 7, 4, 0, Form::Real }, true, explorer::BrightnessScale::Logarithmic },
        { { 3, 0, 0, Form::Real }, true, explorer::BrightnessScale::Logarithmic },
    };
    explorer::OrbitRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.n * 10 + c.state.l);
        OrbitSettings s = sideView();
        s.state = c.state;
        s.scale = c.scale;
        for (int size : { 120, 121 }) {
            const auto frame = renderer.render(s, explorer::kFinalSampling, size);
            const Picture p { size, frame->pixels };
            int lefts = 0, ups = 0, bright = 0;
            for (int row = 0; row < size; ++row)
                for (int column = 0; column < size; ++column) {
                    lefts += p.at(column, row) != p.at(size - 1 - column, row);
                    ups += c.upDown && p.at(column, row) != p.at(column, size - 1 - row);
                    bright += channel(p.at(column, row), 8) > 40;
                }
            EXPECT_EQ(lefts, 0);
            EXPECT_EQ(ups, 0);
            EXPECT_GT(bright, size * size / 50); // a picture, not a black square
        }
    }
}

// 3s cut open at the xz plane, on the log scale: the brightness along the
// middle row dips at both radial nodes.
TEST(OrbitCloud, CutAwayOf3sShowsItsNodeRings)
{
    OrbitSettings s = sideView();
    s.state = { 3, 0, 0, Form::Real };
    s.scale = explorer::BrightnessScale::Logarithmic;
    s.cutaway = true;
    s.absorption = 12;
    s.extent = 14;
    const int size = 280;
    explorer::OrbitRenderer renderer;
    const auto frame = renderer.render(s, explorer::kFinalSampling, size);
    const Picture p { size, frame->pixels };
    const auto brightness = [&](int column) {
        const std::uint32_t v = p.at(column, size / 2);
        return channel(v, 16) + channel(v, 8) + channel(v, 0);
    };
    // The two deepest local minima right of the nucleus.
    std::vector<std::pair<int, int>> minima;
    for (int column = size / 2 + 1; column + 2 < size; ++column)
        if (brightness(column) < brightness(column - 2) && brightness(column) <= brightness(column + 2)
            && brightness(column) < brightness(column - 1) && brightness(column) <= brightness(column + 1))
            minima.push_back({ brightness(column), column });
    std::sort(minima.begin(), minima.end());
    ASSERT_GE(minima.size(), 2u);
    std::vector<int> columns { minima[0].second, minima[1].second };
    std::sort(columns.begin(), columns.end());
    const std::vector<double> nodes = hydrogen::RadialProfile(3, 0).nodes();
    ASSERT_EQ(nodes.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(columns[std::size_t(k)], pixelOf(nodes[std::size_t(k)], s.extent, size), 2.0) << k;
        // Dark against the shells either side.
        EXPECT_LT(brightness(columns[std::size_t(k)]) * 2, std::max(brightness(columns[std::size_t(k)] - 8), brightness(columns[std::size_t(k)] + 8)));
    }
}

// The dots of a state in the side view, the picture extent wide.
OrbitSettings dotsOf(const State& state, int count, double extent)
{
    OrbitSettings s = sideView();
    s.state = state;
    s.style = OrbitStyle::Dots;
    s.dots = count;
    s.extent = extent;
    return s;
}

TEST(OrbitDots, TheSameDotsEveryTimeColouredBySign)
{
    const OrbitSettings s = dotsOf({ 2, 1, 0, Form::Real }, 50000, 10);
    const int size = 160;
    explorer::OrbitRenderer renderer;
    const auto first = renderer.render(s, explorer::kFinalSampling, size);
    explorer::OrbitRenderer again;
    const auto second = again.render(s, explorer::kFinalSampling, size);
    EXPECT_EQ(first->pixels, second->pixels);
    const Picture p { size, first->pixels };
    int orangeAbove = 0, blueAbove = 0, litBelow = 0, blueBelow = 0;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const std::uint32_t v = p.at(column, row);
            if (!lit(v))
                continue;
            const bool orange = channel(v, 16) > channel(v, 0);
            if (row < size / 2 - 2)
                (orange ? orangeAbove : blueAbove)++;
            else if (row > size / 2 + 2)
                litBelow++, blueBelow += !orange;
        }
    EXPECT_EQ(blueAbove, 0);
    EXPECT_GT(orangeAbove, 2000);
    EXPECT_EQ(blueBelow, litBelow);
}

// The dots are drawn in parts of the picture's rows, each from all the
// dots: a dot on a part's last row lights the first row of the next part as
// well, so the rows where parts meet are as bright as those round them.
TEST(OrbitDots, NoSeamWhereThePartsOfThePictureMeet)
{
    const OrbitSettings s = dotsOf({ 1, 0, 0, Form::Real }, 400000, 6);
    const int size = 256;
    explorer::OrbitRenderer renderer(3); // six parts of 43 rows
    const auto frame = renderer.render(s, explorer::kFinalSampling, size);
    const Picture p { size, frame->pixels };
    const auto rowBrightness = [&](int row) {
        double sum = 0;
        for (int column = 0; column < size; ++column)
            sum += channel(p.at(column, row), 16) + channel(p.at(column, row), 8) + channel(p.at(column, row), 0);
        return sum;
    };
    for (int first : { 86, 129, 172 })
        for (int row : { first - 1, first })
            EXPECT_NEAR(rowBrightness(row) / (0.5 * (rowBrightness(row - 1) + rowBrightness(row + 1))), 1.0, 0.05) << "row " << row;
}

struct Views {
    std::vector<OrbitSettings> all;
    Views()
    {
        const State states[] = { { 2, 1, 0, Form::Real }, { 3, 2, 0, Form::Real }, { 4, 3, -2, Form::Real }, { 5, 3, 2, Form::Complex } };
        int k = 0;
        for (const State& state : states)
            for (OrbitStyle style : { OrbitStyle::Cloud, OrbitStyle::Surface, OrbitStyle::Dots }) {
                OrbitSettings s;
                s.state = state;
                s.style = style;
                s.camera = explorer::OrbitCamera::standard(17 + 40 * k, 23 - 9 * k);
                s.perspective = k % 2;
                s.cutaway = k % 3 == 1;
                s.dots = 30000;
                ++k;
                all.push_back(s);
            }
    }
};

TEST(OrbitRendering, SameBitsOnAnyNumberOfThreads)
{
    const Views views;
    explorer::OrbitRenderer one(1), two(2), four(4);
    for (const OrbitSettings& s : views.all) {
        SCOPED_TRACE(explorer::orbitFileName(s));
        const auto a = one.render(s, explorer::kFinalSampling, 97);
        EXPECT_EQ(a->pixels, two.render(s, explorer::kFinalSampling, 97)->pixels);
        EXPECT_EQ(a->pixels, four.render(s, explorer::kFinalSampling, 97)->pixels);
        EXPECT_EQ(a->pixels, four.render(s, explorer::kFinalSampling, 97)->pixels);
    }
}

TEST(OrbitRendering, EveryVectorTargetWithinOneStep)
{
    const Views views;
    for (const OrbitSettings& s : views.all) {
        SCOPED_TRACE(explorer::orbitFileName(s));
        std::vector<std::vector<std::uint32_t>> pictures;
        for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
            hwy::SetSupportedTargetsForTest(target);
            explorer::OrbitRenderer renderer(2);
            pictures.push_back(renderer.render(s, explorer::kFinalSampling, 91)->pixels);
        }
        hwy::SetSupportedTargetsForTest(0);
        ASSERT_GE(pictures.size(), 2u);
        int worst = 0;
        for (const auto& p : pictures)
            for (std::size_t k = 0; k < p.size(); ++k)
                for (int shift : { 16, 8, 0 })
                    worst = std::max(worst, std::abs(channel(p[k], shift) - channel(pictures.front()[k], shift)));
        EXPECT_LE(worst, 1);
    }
}

// Against a reference with 16 rays in every pixel and four times the steps:
// a mean difference of at most 0.5 in each channel, and at most 0.1 % of
// the pixels off by more than 4, the surface's silhouettes aside (two fine
// references differ there by tens on single pixels).
TEST(OrbitRendering, FinalPictureMatchesAFineReference)
{
    const State states[] = { { 2, 1, 0, Form::Real }, { 3, 2, 0, Form::Real }, { 4, 3, -2, Form::Real }, { 7, 4, 0, Form::Real } };
    const Sampling reference { explorer::kFinalSampling.stepsAcross * 4, 4, true, explorer::kFinalSampling.surfaceStepsAcross * 4 };
    explorer::OrbitRenderer renderer;
    const int size = 128;
    for (const State& state : states)
        for (OrbitStyle style : { OrbitStyle::Cloud, OrbitStyle::Surface }) {
            OrbitSettings s = sideView();
            s.state = state;
            s.style = style;
            s.camera = explorer::OrbitCamera::standard(31, 27);
            SCOPED_TRACE(explorer::orbitFileName(s));
            const auto fine = renderer.render(s, reference, size);
            const auto final = renderer.render(s, explorer::kFinalSampling, size);
            const Picture f { size, fine->pixels }, g { size, final->pixels };
            double sum = 0;
            int counted = 0, far = 0;
            for (int row = 1; row + 1 < size; ++row)
                for (int column = 1; column + 1 < size; ++column) {
                    // A silhouette pixel, outer or where a lobe passes in front
                    // of another, has a jump round it that shading never makes.
                    bool edge = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            for (int shift : { 16, 8, 0 })
                                edge |= lit(f.at(column + dx, row + dy)) != lit(f.at(column, row))
                                    || std::abs(channel(f.at(column + dx, row + dy), shift) - channel(f.at(column, row), shift)) > 24;
                    if (style == OrbitStyle::Surface && edge)
                        continue;
                    int worst = 0;
                    for (int shift : { 16, 8, 0 }) {
                        const int d = std::abs(channel(f.at(column, row), shift) - channel(g.at(column, row), shift));
                        sum += d;
                        worst = std::max(worst, d);
                    }
                    ++counted;
                    far += worst > 4;
                }
            EXPECT_LE(sum / (3.0 * counted), 0.5);
            EXPECT_LE(far, counted / 1000);
        }
}

} // namespace
