#include "explorer/render/OrbitRenderer.h"

#include "explorer/render/DotSplatter.h"
#include "explorer/render/RayKernels.h"
#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/PositionSampler.h"
#include "hydrogen/RadialProfile.h"
#include "hydrogen/StateNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace explorer {

double OrbitShape::reach(double density) const
{
    for (std::size_t k = shellPeak.size(); k-- > 0;)
        if (shellPeak[k] >= density)
            return std::min(double(k + 1), double(shellPeak.size() - 1)) * reachStep;
    return reachStep;
}

double extentOf(const OrbitSettings& settings, const OrbitShape& shape)
{
    return (settings.extent > 0 ? settings.extent : shape.radius99) / std::max(settings.zoom, 1e-6);
}

namespace {

constexpr int kTile = 32; // pixels a side of a tile, at one pixel between corners
// Corners that differ by more than this in a channel (of 255) are refined.
constexpr float kDisagreement = 10;
// Wide corners two pixels apart that differ by more than this get the
// corners between them traced.
constexpr float kCoarseDisagreement = 12;

// One tile's rays, one array per component.
struct Rays {
    std::vector<float> data[14];
    std::size_t count = 0;
    void resize(std::size_t n)
    {
        count = n;
        for (auto& d : data)
            d.resize(n);
    }
    RayBundle bundle()
    {
        RayBundle b;
        b.count = count;
        b.ox = data[0].data(), b.oy = data[1].data(), b.oz = data[2].data();
        b.dx = data[3].data(), b.dy = data[4].data(), b.dz = data[5].data();
        b.from = data[6].data(), b.to = data[7].data(), b.middle = data[8].data(), b.cut = data[9].data();
        b.r = data[10].data(), b.g = data[11].data(), b.b = data[12].data(), b.hit = data[13].data();
        return b;
    }
    RayTargets targets()
    {
        return { data[0].data(), data[1].data(), data[2].data(), data[3].data(), data[4].data(),
                 data[5].data(), data[6].data(), data[7].data(), data[8].data(), data[9].data() };
    }
    float r(std::size_t k) const { return data[10][k]; }
    float g(std::size_t k) const { return data[11][k]; }
    float b(std::size_t k) const { return data[12][k]; }
    float hit(std::size_t k) const { return data[13][k]; }
};

// Everything the tiles of one picture read; written before the first tile.
struct View {
    OrbitSettings settings;
    Sampling sampling;
    int size = 0;
    std::shared_ptr<const OrbitShape> shape;
    std::shared_ptr<const OrbitDots> dots;
    // Dots of an orbital not seen before, drawn from its sampler chunk by
    // chunk in the first round.
    std::shared_ptr<OrbitDots> newDots;
    std::shared_ptr<const hydrogen::PositionSampler> sampler;
    // Declared before the splatter, which works in them.
    std::shared_ptr<DotSums> sums;
    std::optional<DotSplatter> splatter;
    int round = 0;
    Projection projection { OrbitCamera::standard(), 1, false };
    double radius = 1; // of the sphere the rays are clipped to
    int cutAxis = 1;
    double cutSide = 1; // +1: the half beyond +offset along the axis is removed
    RaySetup setup {};
    CloudMarch cloud {};
    SurfaceMarch surface {};
    int tileSize = kTile, tilesAcross = 1;
    std::shared_ptr<OrbitFrame> frame;
};

double component(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void march(const View& view, Rays& rays)
{
    const RayBundle bundle = rays.bundle();
    if (view.settings.style == OrbitStyle::Surface)
        marchSurface(view.surface, bundle);
    else
        marchCloud(view.cloud, bundle);
}

inline std::uint32_t pack(float r, float g, float b)
{
    const auto channel = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return 0xff000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Picture coordinates of lattice point a of count across: -1 .. 1, exactly
// mirrored about the middle.
double across(long a, long count)
{
    return double(2 * a - count) / double(count);
}

// Picture coordinates of a lattice of points, row after row: the first
// row's from column(i), then copied; every row's height from row(j).
template <class Column, class Row>
void layLattice(int columns, int rows, Column column, Row row, float* u, float* v)
{
    for (int i = 0; i < columns; ++i)
        u[i] = column(i);
    for (int j = 0; j < rows; ++j) {
        std::copy_n(u, columns, u + std::size_t(j) * std::size_t(columns));
        std::fill_n(v + std::size_t(j) * std::size_t(columns), columns, row(j));
    }
}

void traceTile(const View& view, int tile)
{
    const int n = view.size, spacing = view.sampling.spacing;
    const int x0 = tile % view.tilesAcross * view.tileSize, y0 = tile / view.tilesAcross * view.tileSize;
    const int x1 = std::min(x0 + view.tileSize, n), y1 = std::min(y0 + view.tileSize, n);
    const int columns = (x1 - x0 + spacing - 1) / spacing + 1, rows = (y1 - y0 + spacing - 1) / spacing + 1;
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    // Buffers for each worker, kept from tile to tile.
    thread_local std::vector<float> us, vs;
    thread_local Rays corners, wide, more, inside;
    us.resize(count), vs.resize(count);
    corners.resize(count);
    const auto at = [&](int i, int j) { return std::size_t(j * columns + i); };
    // A final picture of even size first traces every other corner; where
    // four of them agree, the corners between them are their means. (An odd
    // size has no such lattice that mirrors onto itself, and traces all.)
    const bool coarse = spacing == 1 && !view.sampling.everywhere && n % 2 == 0;
    if (coarse) {
        // The wide lattice reaches one cell beyond the tile on every side, so
        // that a corner on the tile's edge is traced whenever a cell on either
        // side of it disagrees, as in the tile next to it.
        const int across2 = (columns + 1) / 2 + 2, down2 = (rows + 1) / 2 + 2;
        wide.resize(std::size_t(across2) * std::size_t(down2));
        thread_local std::vector<float> wu, wv;
        wu.resize(wide.count), wv.resize(wide.count);
        layLattice(
            across2, down2, [&](int i) { return float(across(x0 + 2 * (i - 1), n)); },
            [&](int j) { return float(-across(y0 + 2 * (j - 1), n)); }, wu.data(), wv.data());
        setUpRays(view.setup, wu.data(), wv.data(), wide.count, wide.targets());
        march(view, wide);
        // Wide cell (i, j), with the corners i .. i + 1 across and j .. j + 1
        // down, disagrees where its corners do: all rows in one sweep, each
        // cell's flag at its first corner (the last of a row meaningless).
        thread_local std::vector<float> differ;
        thread_local std::vector<std::uint32_t> means;
        const std::size_t cells = std::size_t(down2 - 1) * std::size_t(across2) - 1;
        differ.resize(cells), means.resize(cells);
        const std::size_t below = std::size_t(across2);
        const CornerRows pair { wide.data[10].data(), wide.data[11].data(), wide.data[12].data(), wide.data[13].data(),
                                wide.data[10].data() + below, wide.data[11].data() + below, wide.data[12].data() + below,
                                wide.data[13].data() + below };
        averageCorners(pair, cells, kCoarseDisagreement, means.data(), differ.data());
        const auto disagrees = [&](int i, int j) { return differ[std::size_t(j * across2 + i)] > 0; };
        // Fine corner (fi, fj) is wide corner (i, j) = (fi / 2 + 1, fj / 2 + 1)
        // or lies on the edges to its right or below it, or in the cell
        // between. It is the mean of the wide corners round it, taken in
        // pairs as the mirror image would take them, or traced where a cell
        // it touches disagrees.
        const float* from[4] = { wide.data[10].data(), wide.data[11].data(), wide.data[12].data(), wide.data[13].data() };
        float* to[4] = { corners.data[10].data(), corners.data[11].data(), corners.data[12].data(), corners.data[13].data() };
        const int pairs = columns / 2; // odd fine columns; columns is odd
        for (int c = 0; c < 4; ++c)
            for (int fj = 0; fj < rows; ++fj) {
                const float* w = from[c] + std::size_t((fj / 2 + 1) * across2 + 1);
                const float* under = w + across2;
                float* out = to[c] + at(0, fj);
                if (fj % 2 == 0) {
                    for (int p = 0; p < pairs; ++p) {
                        out[2 * p] = w[p];
                        out[2 * p + 1] = (w[p] + w[p + 1]) * 0.5f;
                    }
                    out[2 * pairs] = w[pairs];
                } else {
                    for (int p = 0; p < pairs; ++p) {
                        out[2 * p] = (w[p] + under[p]) * 0.5f;
                        out[2 * p + 1] = ((w[p] + w[p + 1]) + (under[p] + under[p + 1])) * 0.25f;
                    }
                    out[2 * pairs] = (w[pairs] + under[pairs]) * 0.5f;
                }
            }
        // Every fine corner inside or on the edges of a disagreeing wide
        // cell but its wide corners is traced instead.
        thread_local std::vector<char> marked;
        thread_local std::vector<std::size_t> wanted;
        marked.assign(count, 0);
        wanted.clear();
        for (int j = 0; j + 1 < down2; ++j)
            for (int i = 0; i + 1 < across2; ++i) {
                if (!disagrees(i, j))
                    continue;
                const int ci = 2 * i - 1, cj = 2 * j - 1; // the cell's middle, in fine corners
                const int around[5][2] = { { ci, cj - 1 }, { ci - 1, cj }, { ci, cj }, { ci + 1, cj }, { ci, cj + 1 } };
                for (const auto& [fi, fj] : around)
                    if (fi >= 0 && fi < columns && fj >= 0 && fj < rows)
                        marked[at(fi, fj)] = 1;
            }
        for (std::size_t k = 0; k < count; ++k)
            if (marked[k])
                wanted.push_back(k);
        if (!wanted.empty()) {
            more.resize(wanted.size());
            for (std::size_t p = 0; p < wanted.size(); ++p) {
                const int i = int(wanted[p] % std::size_t(columns)), j = int(wanted[p] / std::size_t(columns));
                us[p] = float(across(x0 + i, n));
                vs[p] = float(-across(y0 + j, n));
            }
            setUpRays(view.setup, us.data(), vs.data(), wanted.size(), more.targets());
            march(view, more);
            for (std::size_t p = 0; p < wanted.size(); ++p)
                for (int c = 10; c < 14; ++c)
                    corners.data[c][wanted[p]] = more.data[c][p];
        }
    } else {
        layLattice(
            columns, rows, [&](int i) { return float(across(x0 + i * spacing, n)); },
            [&](int j) { return float(-across(y0 + j * spacing, n)); }, us.data(), vs.data());
        setUpRays(view.setup, us.data(), vs.data(), count, corners.targets());
        march(view, corners);
    }
    std::uint32_t* pixels = view.frame->pixels.data();

    if (spacing > 1) {
        // A stretched drag frame: each pixel's centre between four corners,
        // mixed down the rows first and then along them.
        if (spacing == 2) {
            // Pixels a quarter and three quarters of the way between
            // corners, in pairs: straight into the picture, unless an odd
            // last column would spill into the next row.
            const StretchCorners from { corners.data[10].data(), corners.data[11].data(), corners.data[12].data(),
                                        std::size_t(columns) };
            const std::size_t count = std::size_t(x1 - x0 + 1) / 2;
            if ((x1 - x0) % 2 == 0)
                return stretchPairs(from, y1 - y0, count, pixels + std::size_t(y0) * std::size_t(n) + std::size_t(x0), std::size_t(n));
            thread_local std::vector<std::uint32_t> pairs;
            pairs.resize(2 * count * std::size_t(y1 - y0));
            stretchPairs(from, y1 - y0, count, pairs.data(), 2 * count);
            for (int y = y0; y < y1; ++y)
                std::copy_n(pairs.data() + std::size_t(y - y0) * 2 * count, x1 - x0, pixels + std::size_t(y) * std::size_t(n) + std::size_t(x0));
            return;
        }
        thread_local std::vector<float> mixed[3];
        for (auto& m : mixed)
            m.resize(std::size_t(columns));
        for (int y = y0; y < y1; ++y) {
            const float fy = (float(y - y0) + 0.5f) / float(spacing);
            const int j = int(fy);
            const float b = fy - float(j);
            std::uint32_t* out = pixels + std::size_t(y) * std::size_t(n);
            for (int c = 0; c < 3; ++c) {
                const float* top = corners.data[10 + c].data() + at(0, j);
                const float* bottom = corners.data[10 + c].data() + at(0, j + 1);
                for (int i = 0; i < columns; ++i)
                    mixed[c][std::size_t(i)] = top[i] * (1 - b) + bottom[i] * b;
            }
            for (int x = x0; x < x1; ++x) {
                const float fx = (float(x - x0) + 0.5f) / float(spacing);
                const int i = int(fx);
                const float a = fx - float(i);
                out[x] = pack(mixed[0][std::size_t(i)] * (1 - a) + mixed[0][std::size_t(i) + 1] * a,
                              mixed[1][std::size_t(i)] * (1 - a) + mixed[1][std::size_t(i) + 1] * a,
                              mixed[2][std::size_t(i)] * (1 - a) + mixed[2][std::size_t(i) + 1] * a);
            }
        }
        return;
    }

    // Each pixel the mean of its corners; those whose corners disagree get
    // sub x sub more rays inside them.
    const int width = x1 - x0, sub = view.sampling.subSamples;
    thread_local std::vector<float> flags;
    thread_local std::vector<std::uint32_t> means;
    thread_local std::vector<int> refined;
    // All rows in one sweep, each pixel at its top left corner (the last
    // of each row meaningless), then copied into the picture.
    const std::size_t cells = std::size_t(rows - 1) * std::size_t(columns) - 1;
    flags.resize(cells), means.resize(cells);
    refined.clear();
    const std::size_t below = std::size_t(columns);
    const CornerRows pair { corners.data[10].data(), corners.data[11].data(), corners.data[12].data(), corners.data[13].data(),
                            corners.data[10].data() + below, corners.data[11].data() + below,
                            corners.data[12].data() + below, corners.data[13].data() + below };
    averageCorners(pair, cells, kDisagreement, means.data(), flags.data());
    for (int j = 0; j < y1 - y0; ++j) {
        std::copy_n(means.data() + at(0, j), width, pixels + std::size_t(y0 + j) * std::size_t(n) + std::size_t(x0));
        for (int i = 0; i < width; ++i)
            if ((flags[at(i, j)] > 0 || view.sampling.everywhere) && sub > 1)
                refined.push_back(j * width + i);
    }
    if (refined.empty())
        return;
    const int inner = sub * sub;
    const std::size_t extra = refined.size() * std::size_t(inner);
    us.resize(extra), vs.resize(extra);
    const long fine = long(sub) * n;
    for (std::size_t p = 0; p < refined.size(); ++p) {
        const int x = x0 + refined[p] % width, y = y0 + refined[p] / width;
        for (int b = 0; b < sub; ++b)
            for (int a = 0; a < sub; ++a) {
                const std::size_t k = p * std::size_t(inner) + std::size_t(b * sub + a);
                us[k] = float(double(2L * sub * x + 2 * a + 1 - fine) / double(fine));
                vs[k] = float(-double(2L * sub * y + 2 * b + 1 - fine) / double(fine));
            }
    }
    inside.resize(extra);
    setUpRays(view.setup, us.data(), vs.data(), extra, inside.targets());
    march(view, inside);
    // Sums in pairs, so that mirror-image pixels add the same numbers in the
    // same way: (a + b) + (c + d), and the same again inside a pixel.
    for (std::size_t p = 0; p < refined.size(); ++p) {
        const int i = refined[p] % width, j = refined[p] / width;
        const std::size_t k00 = at(i, j), k10 = k00 + 1, k01 = at(i, j + 1), k11 = k01 + 1;
        float colour[3];
        for (int c = 0; c < 3; ++c) {
            const float* v = corners.data[10 + c].data();
            const float around = (v[k00] + v[k10]) + (v[k01] + v[k11]);
            float sums[64];
            std::copy_n(inside.data[10 + c].data() + p * std::size_t(inner), inner, sums);
            for (int w = inner; w > 1; w /= 2)
                for (int e = 0; e < w / 2; ++e)
                    sums[e] = sums[2 * e] + sums[2 * e + 1];
            colour[c] = view.sampling.everywhere ? sums[0] / float(inner) : (sums[0] + around) / float(inner + 4);
        }
        pixels[std::size_t(y0 + j) * std::size_t(n) + std::size_t(x0 + i)] = pack(colour[0], colour[1], colour[2]);
    }
}

} // namespace

OrbitRenderer::OrbitRenderer(int threads)
    : pool_(threads)
{
}

std::shared_ptr<const OrbitShape> OrbitRenderer::shapeOf(const hydrogen::State& state)
{
    {
        const std::lock_guard lock(cacheMutex_);
        if (shape_ && shape_->state == state)
            return shape_;
    }
    const hydrogen::WaveFunction psi(state);
    const hydrogen::RadialProfile profile(state.n, state.l);
    // |psi|^2 = R^2 times an angular factor: the largest over directions at
    // the radius where |R| is largest gives the angular factor's peak, and
    // with it the peak of every shell.
    constexpr int kShells = 4096;
    const double far = profile.radiusEnclosing(1 - 1e-12);
    std::vector<double> radial(kShells + 1);
    double best = 0, bestRadius = 0;
    for (int k = 0; k <= kShells; ++k) {
        const double r = far * k / kShells;
        radial[std::size_t(k)] = psi.radial(r);
        if (std::abs(radial[std::size_t(k)]) > best)
            best = std::abs(radial[std::size_t(k)]), bestRadius = r;
    }
    constexpr int kPolar = 181, kAzimuth = 96;
    const std::size_t points = std::size_t(kPolar * kAzimuth);
    std::vector<double> x(points), y(points), z(points), density(points), cosines(kAzimuth), sines(kAzimuth);
    for (int b = 0; b < kAzimuth; ++b) {
        const double phi = 2 * std::numbers::pi * b / kAzimuth;
        cosines[std::size_t(b)] = std::cos(phi), sines[std::size_t(b)] = std::sin(phi);
    }
    for (int a = 0; a < kPolar; ++a) {
        const double theta = std::numbers::pi * a / (kPolar - 1);
        const double across = bestRadius * std::sin(theta), height = bestRadius * std::cos(theta);
        for (int b = 0; b < kAzimuth; ++b) {
            const std::size_t k = std::size_t(a * kAzimuth + b);
            x[k] = across * cosines[std::size_t(b)], y[k] = across * sines[std::size_t(b)], z[k] = height;
        }
    }
    hydrogen::evaluateDensity(psi, x.data(), y.data(), z.data(), x.size(), density.data());
    const double peak = *std::max_element(density.begin(), density.end());
    // Each shell's peak, taking the larger end of its step so that no
    // crossing is missed between grid radii.
    std::vector<double> shellPeak(kShells + 1);
    const double angular = best > 0 ? peak / (best * best) : 0;
    for (int k = 0; k <= kShells; ++k) {
        const double here = radial[std::size_t(k)] * radial[std::size_t(k)];
        const double after = k < kShells ? radial[std::size_t(k) + 1] * radial[std::size_t(k) + 1] : 0;
        shellPeak[std::size_t(k)] = 1.5 * std::max(here, after) * angular;
    }
    auto shape = std::make_shared<const OrbitShape>(
        OrbitShape { state, psi, profile.radiusEnclosing(0.999), profile.radiusEnclosing(0.99), float(peak),
                     std::move(shellPeak), far / kShells });
    const std::lock_guard lock(cacheMutex_);
    shape_ = shape;
    return shape;
}

double OrbitRenderer::isovalueOf(const hydrogen::State& state, double fraction)
{
    const auto key = std::make_pair(std::array<int, 4> { state.n, state.l, state.m, int(state.form) }, fraction);
    {
        const std::lock_guard lock(cacheMutex_);
        if (const auto found = isovalues_.find(key); found != isovalues_.end())
            return found->second;
    }
    const double value = hydrogen::isovalue(state, fraction);
    const std::lock_guard lock(cacheMutex_);
    isovalues_[key] = value;
    return value;
}

namespace {

// Dots first .. first + count - 1: their positions and psi's phase there.
void drawDotsChunk(const hydrogen::PositionSampler& sampler, OrbitDots& dots, std::size_t first, std::size_t count)
{
    thread_local std::vector<float> cosine, sine;
    cosine.resize(count), sine.resize(count);
    sampler.drawQuickly(1, first, count, dots.x.data() + first, dots.y.data() + first, dots.z.data() + first,
                        cosine.data(), sine.data());
    packDotPhases(cosine.data(), sine.data(), count, dots.phase.data() + first);
}

} // namespace

std::shared_ptr<const OrbitDots> OrbitRenderer::cachedDots(const hydrogen::State& state, int count)
{
    const std::array<int, 5> key { state.n, state.l, state.m, int(state.form), count };
    const std::lock_guard lock(cacheMutex_);
    return dots_ && dotsKey_ == key ? dots_ : nullptr;
}

// Room for new dots: the memory of the dots kept till now when no picture
// holds them any more, which spares the page faults of fresh memory.
std::shared_ptr<OrbitDots> OrbitRenderer::roomForDots(int count)
{
    auto dots = std::make_shared<OrbitDots>();
    {
        const std::lock_guard lock(cacheMutex_);
        if (dots_ && dots_.use_count() == 1) {
            *dots = std::move(*dots_);
            dots_.reset();
        }
    }
    dots->x.resize(std::size_t(count)), dots->y.resize(std::size_t(count)), dots->z.resize(std::size_t(count));
    dots->phase.resize(std::size_t(count));
    return dots;
}

void OrbitRenderer::keepDots(const hydrogen::State& state, int count, std::shared_ptr<OrbitDots> dots)
{
    const std::lock_guard lock(cacheMutex_);
    dots_ = std::move(dots);
    dotsKey_ = { state.n, state.l, state.m, int(state.form), count };
}

std::shared_ptr<OrbitFrame> OrbitRenderer::spareFrame(int size)
{
    // Every pixel is written again.
    const std::size_t count = std::size_t(size) * std::size_t(size);
    auto* frame = new OrbitFrame;
    frame->size = size;
    frame->pixels = sparePixels_->take();
    frame->pixels.resize(count, 0xff000000u);
    return std::shared_ptr<OrbitFrame>(frame, [spare = sparePixels_](OrbitFrame* done) {
        spare->give(std::move(done->pixels));
        delete done;
    });
}

std::shared_ptr<DotSums> OrbitRenderer::dotSums()
{
    return std::shared_ptr<DotSums>(new DotSums(spareSums_->take()), [spare = spareSums_](DotSums* done) {
        spare->give(std::move(*done));
        delete done;
    });
}

std::shared_ptr<const hydrogen::PositionSampler> OrbitRenderer::samplerOf(const hydrogen::State& state)
{
    {
        const std::lock_guard lock(cacheMutex_);
        if (sampler_ && sampler_->state() == state)
            return sampler_;
    }
    auto sampler = std::make_shared<const hydrogen::PositionSampler>(state);
    const std::lock_guard lock(cacheMutex_);
    sampler_ = sampler;
    return sampler;
}

RenderPool::Job OrbitRenderer::jobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done)
{
    auto view = std::make_shared<View>();
    view->settings = settings;
    view->sampling = sampling;
    view->size = size;
    RenderPool::Job job;
    job.prepare = [this, view] {
        View& v = *view;
        const OrbitSettings& s = v.settings;
        v.shape = shapeOf(s.state);
        std::shared_ptr<OrbitFrame> frame = spareFrame(v.size);
        frame->settings = s;
        frame->sampling = v.sampling;
        frame->size = v.size;
        frame->extent = extentOf(s, *v.shape);
        frame->isovalue = 0;
        v.projection = Projection(s.camera, frame->extent, s.perspective);
        v.cutAxis = axesOf(s.cutPlane).normal;
        v.cutSide = component(v.projection.back, v.cutAxis) < 0 ? -1 : 1;
        // The rays run through the sphere beyond which nothing shows: |psi|^2
        // below the surface's value, or too faint to light a pixel.
        const bool log = s.scale == BrightnessScale::Logarithmic;
        if (s.style == OrbitStyle::Surface)
            frame->isovalue = isovalueOf(s.state, s.fraction);
        v.radius = s.style == OrbitStyle::Surface ? v.shape->reach(frame->isovalue)
                                                  : v.shape->reach(v.shape->peak * (log ? std::pow(10.0, -kLogDecades) : 1e-3));
        const double radius = v.radius;
        const auto copy = [](const Vector3& from, float* to) { to[0] = float(from.x), to[1] = float(from.y), to[2] = float(from.z); };
        copy(v.projection.right, v.setup.right), copy(v.projection.up, v.setup.up), copy(v.projection.back, v.setup.back);
        v.setup.extent = float(frame->extent);
        v.setup.eye = s.perspective ? float(Projection::kEyeDistance * frame->extent) : 0.0f;
        v.setup.radius = float(radius);
        v.setup.cutaway = s.cutaway;
        v.setup.cutAxis = v.cutAxis;
        v.setup.cutSide = float(v.cutSide);
        v.setup.cutOffset = float(s.cutOffset);
        // More steps for orbitals of many radial shells, whose surfaces are
        // thinner.
        const int shells = s.state.n - s.state.l;
        const int steps = s.style == OrbitStyle::Surface
            ? std::max(v.sampling.surfaceStepsAcross, v.sampling.surfaceStepsAcross * shells / 3)
            : v.sampling.stepsAcross;
        const float step = float(2 * radius / std::max(2, steps));
        // The cloud's absorption is set against the sphere that holds all but
        // 1e-3 of the probability, whatever the sphere the rays run through.
        v.cloud = { &v.shape->psi, step, v.shape->peak > 0 ? 1.0f / v.shape->peak : 0.0f, log,
                    float(s.absorption / v.shape->radius) };
        if (s.style == OrbitStyle::Surface) {
            // Lights fixed to the camera: the key above left, the fill right.
            const auto light = [&](double x, double y, double z, float* out) {
                const Vector3 w = normalized(x * v.projection.right + y * v.projection.up + z * v.projection.back);
                out[0] = float(w.x), out[1] = float(w.y), out[2] = float(w.z);
            };
            v.surface.psi = &v.shape->psi;
            v.surface.step = step;
            v.surface.quick = v.sampling.spacing > 1;
            v.surface.root = float(std::sqrt(frame->isovalue));
            light(-0.45, 0.6, 0.66, v.surface.key);
            light(0.7, -0.25, 0.45, v.surface.fill);
            const Vector3 normal = v.cutSide * Vector3 { v.cutAxis == 0 ? 1.0 : 0.0, v.cutAxis == 1 ? 1.0 : 0.0, v.cutAxis == 2 ? 1.0 : 0.0 };
            v.surface.cutNormal[0] = float(normal.x), v.surface.cutNormal[1] = float(normal.y), v.surface.cutNormal[2] = float(normal.z);
        }
        v.frame = frame;
        if (s.style == OrbitStyle::Dots) {
            // Known dots go straight to the parts of the picture; new ones
            // are drawn from |psi|^2 chunk by chunk in a first round.
            const int count = std::clamp(s.dots, 1, kMaxDots);
            v.dots = cachedDots(s.state, count);
            if (!v.dots) {
                v.newDots = roomForDots(count);
                v.dots = v.newDots;
                v.sampler = samplerOf(s.state);
            }
            v.sums = dotSums();
            const OrbitDots& d = *v.dots;
            v.splatter.emplace(v.setup, float(v.shape->radius), v.size,
                               DotSplatter::Dots { d.x.data(), d.y.data(), d.z.data(), d.phase.data(), d.x.size() },
                               hydrogen::isRealValued(s.state), pool_.threads(), *v.sums);
            return v.newDots ? int((count + DotSplatter::kChunk - 1) / DotSplatter::kChunk) : v.splatter->parts();
        }
        v.tileSize = kTile * v.sampling.spacing;
        v.tilesAcross = (v.size + v.tileSize - 1) / v.tileSize;
        return v.tilesAcross * v.tilesAcross;
    };
    job.tile = [view](int tile) {
        View& v = *view;
        if (!v.splatter)
            return traceTile(v, tile);
        if (v.round == 0 && v.newDots) {
            const std::size_t first = std::size_t(tile) * DotSplatter::kChunk;
            drawDotsChunk(*v.sampler, *v.newDots, first,
                          std::min(DotSplatter::kChunk, v.newDots->x.size() - first));
        } else {
            v.splatter->draw(tile, v.frame->pixels.data());
        }
    };
    job.nextRound = [view] {
        View& v = *view;
        if (!v.splatter || v.round > 0 || !v.newDots)
            return 0;
        v.round = 1;
        return v.splatter->parts();
    };
    job.finish = [this, view, done = std::move(done)] {
        if (view->newDots)
            keepDots(view->settings.state, int(view->newDots->x.size()), view->newDots);
        // The dots' buffers back before the picture is out, so that the next
        // picture finds them free.
        view->splatter.reset(), view->sums.reset(), view->dots.reset(), view->newDots.reset();
        // The picture's holder alone keeps it, so that its pixels come back
        // as soon as that one lets go.
        std::shared_ptr<const OrbitFrame> frame = std::move(view->frame);
        if (done)
            done(std::move(frame));
    };
    return job;
}

std::shared_ptr<const OrbitFrame> OrbitRenderer::render(const OrbitSettings& settings, const Sampling& sampling, int size)
{
    std::shared_ptr<const OrbitFrame> result;
    pool_.run(jobFor(settings, sampling, size, [&](std::shared_ptr<const OrbitFrame> frame) { result = std::move(frame); }));
    return result;
}

void OrbitRenderer::renderLater(const OrbitSettings& settings, const Sampling& sampling, int size, Done done)
{
    pool_.start(jobFor(settings, sampling, size, std::move(done)));
}

} // namespace explorer
