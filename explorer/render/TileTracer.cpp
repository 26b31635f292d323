#include "explorer/render/TileTracer.h"

#include "explorer/render/Pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace explorer {

namespace {

constexpr int kTile = 32; // pixels a side of a tile, at one pixel between corners
// Corners that differ by more than this in a channel (of 255) are refined.
constexpr float kDisagreement = 10;
// Wide corners two pixels apart that differ by more than this get the
// corners between them traced.
constexpr float kCoarseDisagreement = 12;
// A refined pixel's samples are summed in pairs on the stack.
constexpr int kMostSamples = kMaxSubSamples * kMaxSubSamples;

// Rays, one array per component, and what they met.
struct Rays {
    std::vector<float> ox, oy, oz, dx, dy, dz, from, to, middle, cut;
    std::vector<float> r, g, b, hit; // 0 .. 255, and 1 where the surface was met
    std::size_t count = 0;

    void resize(std::size_t n)
    {
        count = n;
        for (std::vector<float>* d : { &ox, &oy, &oz, &dx, &dy, &dz, &from, &to, &middle, &cut, &r, &g, &b, &hit })
            d->resize(n);
    }
    // The results by channel: red, green, blue, hit.
    float* result(int channel) { return channel == 0 ? r.data() : channel == 1 ? g.data() : channel == 2 ? b.data() : hit.data(); }
    RayBundle bundle()
    {
        return { count, ox.data(), oy.data(), oz.data(), dx.data(), dy.data(), dz.data(), from.data(), to.data(),
                 middle.data(), cut.data(), r.data(), g.data(), b.data(), hit.data() };
    }
    RayTargets targets()
    {
        return { ox.data(), oy.data(), oz.data(), dx.data(), dy.data(), dz.data(), from.data(), to.data(), middle.data(), cut.data() };
    }
};
constexpr int kChannels = 4; // of a ray's result

// Each worker's buffers, kept from tile to tile.
struct Workspace {
    std::vector<float> u, v;
    Rays corners, wide, more, inside;
    std::vector<float> wideU, wideV, differ, flags;
    std::vector<std::uint32_t> wideMeans, means;
    std::vector<char> marked;
    std::vector<std::size_t> wanted;
    std::vector<int> refined;
};

// One tile's place in the picture, and its lattice of corners.
struct Tile {
    int x0, y0, x1, y1;
    int columns, rows; // of corners
    std::size_t at(int i, int j) const { return std::size_t(j * columns + i); }
};

void march(const TracedPicture& picture, Rays& rays)
{
    const RayBundle bundle = rays.bundle();
    if (!picture.showsSurface)
        return CallMarchCloud(picture.cloud, bundle);
    if (!picture.showsInner)
        return CallMarchSurface(picture.surface, bundle);
    // The inner surface first, then the outer one over it: where the outer
    // is met, it covers outerOpacity of what lies inside it.
    thread_local std::vector<float> inner[kChannels];
    CallMarchSurface(picture.inner, bundle);
    for (int c = 0; c < kChannels; ++c)
        inner[c].assign(rays.result(c), rays.result(c) + rays.count);
    CallMarchSurface(picture.surface, bundle);
    const float a = picture.outerOpacity;
    for (std::size_t k = 0; k < rays.count; ++k) {
        const bool outer = rays.hit[k] > 0;
        for (int c = 0; c < 3; ++c)
            rays.result(c)[k] = outer ? a * rays.result(c)[k] + (1 - a) * inner[c][k] : inner[c][k];
        rays.hit[k] = std::max(rays.hit[k], inner[3][k]);
    }
}

void trace(const TracedPicture& picture, const float* u, const float* v, Rays& rays)
{
    CallSetUpRays(picture.setup, u, v, rays.count, rays.targets());
    march(picture, rays);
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

// Every corner of the tile's lattice traced.
void traceEveryCorner(const TracedPicture& picture, const Tile& tile, Workspace& w)
{
    const int n = picture.size;
    layLattice(
        tile.columns, tile.rows, [&](int i) { return float(across(tile.x0 + i, n)); },
        [&](int j) { return float(-across(tile.y0 + j, n)); }, w.u.data(), w.v.data());
    trace(picture, w.u.data(), w.v.data(), w.corners);
}

// The corners of a final picture of even size: every other one traced first
// (the wide lattice); where four of them agree, the corners between are
// their means, and elsewhere they are traced too. (An odd size has no such
// lattice that mirrors onto itself.)
void traceCornersCoarseFirst(const TracedPicture& picture, const Tile& tile, Workspace& w)
{
    const int n = picture.size, columns = tile.columns, rows = tile.rows;
    const std::size_t count = w.corners.count;
    // The wide lattice reaches one cell beyond the tile on every side, so
    // that a corner on the tile's edge is traced whenever a cell on either
    // side of it disagrees, as in the tile next to it.
    const int across2 = (columns + 1) / 2 + 2, down2 = (rows + 1) / 2 + 2;
    w.wide.resize(std::size_t(across2) * std::size_t(down2));
    w.wideU.resize(w.wide.count), w.wideV.resize(w.wide.count);
    layLattice(
        across2, down2, [&](int i) { return float(across(tile.x0 + 2 * (i - 1), n)); },
        [&](int j) { return float(-across(tile.y0 + 2 * (j - 1), n)); }, w.wideU.data(), w.wideV.data());
    trace(picture, w.wideU.data(), w.wideV.data(), w.wide);

    // Wide cell (i, j), with the corners i .. i + 1 across and j .. j + 1
    // down, disagrees where its corners do: all rows in one sweep, each
    // cell's flag at its first corner (the last of a row meaningless).
    const std::size_t cells = std::size_t(down2 - 1) * std::size_t(across2) - 1;
    w.differ.resize(cells), w.wideMeans.resize(cells);
    const std::size_t below = std::size_t(across2);
    Rays& wide = w.wide;
    const CornerRows pair { wide.r.data(), wide.g.data(), wide.b.data(), wide.hit.data(),
                            wide.r.data() + below, wide.g.data() + below, wide.b.data() + below, wide.hit.data() + below };
    CallAverageCorners(pair, cells, kCoarseDisagreement, w.wideMeans.data(), w.differ.data());

    // Fine corner (fi, fj) is wide corner (i, j) = (fi / 2 + 1, fj / 2 + 1)
    // or lies on the edges to its right or below it, or in the cell
    // between. It is the mean of the wide corners round it, taken in pairs
    // as the mirror image would take them.
    const int pairs = columns / 2; // odd fine columns; columns is odd
    for (int c = 0; c < kChannels; ++c)
        for (int fj = 0; fj < rows; ++fj) {
            const float* from = wide.result(c) + std::size_t((fj / 2 + 1) * across2 + 1);
            const float* under = from + across2;
            float* out = w.corners.result(c) + tile.at(0, fj);
            if (fj % 2 == 0) {
                for (int p = 0; p < pairs; ++p) {
                    out[2 * p] = from[p];
                    out[2 * p + 1] = (from[p] + from[p + 1]) * 0.5f;
                }
                out[2 * pairs] = from[pairs];
            } else {
                for (int p = 0; p < pairs; ++p) {
                    out[2 * p] = (from[p] + under[p]) * 0.5f;
                    out[2 * p + 1] = ((from[p] + from[p + 1]) + (under[p] + under[p + 1])) * 0.25f;
                }
                out[2 * pairs] = (from[pairs] + under[pairs]) * 0.5f;
            }
        }

    // Every fine corner inside or on the edges of a disagreeing wide cell,
    // but its wide corners, is traced instead.
    w.marked.assign(count, 0);
    w.wanted.clear();
    for (int j = 0; j + 1 < down2; ++j)
        for (int i = 0; i + 1 < across2; ++i) {
            if (!(w.differ[std::size_t(j * across2 + i)] > 0))
                continue;
            const int ci = 2 * i - 1, cj = 2 * j - 1; // the cell's middle, in fine corners
            const int around[5][2] = { { ci, cj - 1 }, { ci - 1, cj }, { ci, cj }, { ci + 1, cj }, { ci, cj + 1 } };
            for (const auto& [fi, fj] : around)
                if (fi >= 0 && fi < columns && fj >= 0 && fj < rows)
                    w.marked[tile.at(fi, fj)] = 1;
        }
    for (std::size_t k = 0; k < count; ++k)
        if (w.marked[k])
            w.wanted.push_back(k);
    if (w.wanted.empty())
        return;
    w.more.resize(w.wanted.size());
    for (std::size_t p = 0; p < w.wanted.size(); ++p) {
        const int i = int(w.wanted[p] % std::size_t(columns)), j = int(w.wanted[p] / std::size_t(columns));
        w.u[p] = float(across(tile.x0 + i, n));
        w.v[p] = float(-across(tile.y0 + j, n));
    }
    trace(picture, w.u.data(), w.v.data(), w.more);
    for (std::size_t p = 0; p < w.wanted.size(); ++p)
        for (int c = 0; c < kChannels; ++c)
            w.corners.result(c)[w.wanted[p]] = w.more.result(c)[p];
}

// Each pixel the mean of its four corners, into the picture; the pixels
// whose corners disagree (all of them for a reference picture) are listed
// for refining.
void averageTile(const TracedPicture& picture, const Tile& tile, Workspace& w, std::uint32_t* pixels)
{
    const int width = tile.x1 - tile.x0;
    // All rows in one sweep, each pixel at its top left corner (the last
    // of each row meaningless), then copied into the picture.
    const std::size_t cells = std::size_t(tile.rows - 1) * std::size_t(tile.columns) - 1;
    w.flags.resize(cells), w.means.resize(cells);
    w.refined.clear();
    const std::size_t below = std::size_t(tile.columns);
    Rays& c = w.corners;
    const CornerRows pair { c.r.data(), c.g.data(), c.b.data(), c.hit.data(),
                            c.r.data() + below, c.g.data() + below, c.b.data() + below, c.hit.data() + below };
    CallAverageCorners(pair, cells, kDisagreement, w.means.data(), w.flags.data());
    const bool refining = picture.sampling.subSamples > 1;
    for (int j = 0; j < tile.y1 - tile.y0; ++j) {
        std::copy_n(w.means.data() + tile.at(0, j), width,
                    pixels + std::size_t(tile.y0 + j) * std::size_t(picture.size) + std::size_t(tile.x0));
        for (int i = 0; i < width; ++i)
            if ((w.flags[tile.at(i, j)] > 0 || picture.sampling.everywhere) && refining)
                w.refined.push_back(j * width + i);
    }
}

// The listed pixels with sub x sub more rays inside them: each the mean of
// those and its corners (of those alone for a reference picture).
void refinePixels(const TracedPicture& picture, const Tile& tile, Workspace& w, std::uint32_t* pixels)
{
    if (w.refined.empty())
        return;
    // 1, 2, 4 or 8 a side: the pairwise sums below take powers of two.
    const int n = picture.size, width = tile.x1 - tile.x0, sub = std::min(picture.sampling.subSamples, kMaxSubSamples);
    const int inner = sub * sub;
    const std::size_t extra = w.refined.size() * std::size_t(inner);
    w.u.resize(extra), w.v.resize(extra);
    const long fine = long(sub) * n;
    for (std::size_t p = 0; p < w.refined.size(); ++p) {
        const int x = tile.x0 + w.refined[p] % width, y = tile.y0 + w.refined[p] / width;
        for (int b = 0; b < sub; ++b)
            for (int a = 0; a < sub; ++a) {
                const std::size_t k = p * std::size_t(inner) + std::size_t(b * sub + a);
                w.u[k] = float(double(2L * sub * x + 2 * a + 1 - fine) / double(fine));
                w.v[k] = float(-double(2L * sub * y + 2 * b + 1 - fine) / double(fine));
            }
    }
    w.inside.resize(extra);
    trace(picture, w.u.data(), w.v.data(), w.inside);
    // Sums in pairs, so that mirror-image pixels add the same numbers in the
    // same way: (a + b) + (c + d), and the same again inside a pixel.
    for (std::size_t p = 0; p < w.refined.size(); ++p) {
        const int i = w.refined[p] % width, j = w.refined[p] / width;
        const std::size_t k00 = tile.at(i, j), k10 = k00 + 1, k01 = tile.at(i, j + 1), k11 = k01 + 1;
        float colour[3];
        for (int c = 0; c < 3; ++c) {
            const float* v = w.corners.result(c);
            const float around = (v[k00] + v[k10]) + (v[k01] + v[k11]);
            float sums[kMostSamples];
            std::copy_n(w.inside.result(c) + p * std::size_t(inner), inner, sums);
            for (int width2 = inner; width2 > 1; width2 /= 2)
                for (int e = 0; e < width2 / 2; ++e)
                    sums[e] = sums[2 * e] + sums[2 * e + 1];
            colour[c] = picture.sampling.everywhere ? sums[0] / float(inner) : (sums[0] + around) / float(inner + 4);
        }
        pixels[std::size_t(tile.y0 + j) * std::size_t(n) + std::size_t(tile.x0 + i)] = packPixel(colour[0], colour[1], colour[2]);
    }
}

} // namespace

int layTiles(TracedPicture& picture)
{
    picture.tileSize = kTile;
    picture.tilesAcross = (picture.size + picture.tileSize - 1) / picture.tileSize;
    return picture.tilesAcross * picture.tilesAcross;
}

void traceTile(const TracedPicture& picture, int index, std::uint32_t* pixels)
{
    static_assert(kMaxSubSamples * kMaxSubSamples <= kMostSamples);
    const int n = picture.size;
    Tile tile;
    tile.x0 = index % picture.tilesAcross * picture.tileSize, tile.y0 = index / picture.tilesAcross * picture.tileSize;
    tile.x1 = std::min(tile.x0 + picture.tileSize, n), tile.y1 = std::min(tile.y0 + picture.tileSize, n);
    tile.columns = tile.x1 - tile.x0 + 1, tile.rows = tile.y1 - tile.y0 + 1;
    thread_local Workspace w;
    const std::size_t count = std::size_t(tile.columns) * std::size_t(tile.rows);
    w.u.resize(count), w.v.resize(count);
    w.corners.resize(count);
    if (!picture.sampling.everywhere && n % 2 == 0)
        traceCornersCoarseFirst(picture, tile, w);
    else
        traceEveryCorner(picture, tile, w);
    averageTile(picture, tile, w, pixels);
    refinePixels(picture, tile, w, pixels);
}

} // namespace explorer
