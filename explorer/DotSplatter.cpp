// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "DotSplatter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "DotSplatter.h"
#include "PhasePalette.h"
#include "PixelPacking-inl.h"

#include <algorithm>
#include <array>
#include <bit>

HWY_BEFORE_NAMESPACE();
namespace explorer {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<DF>;
using DU = hn::RebindToUnsigned<DF>;
using VF = hn::Vec<DF>;
using VU = hn::Vec<DU>;

// Loads count - k < lanes values through scratch, zero beyond.
template <class D, class T>
HWY_INLINE hn::Vec<D> loadPart(D d, const T* from, std::size_t k, std::size_t count)
{
    if (k + hn::Lanes(d) <= count)
        return hn::LoadU(d, from + k);
    HWY_ALIGN T scratch[HWY_MAX_BYTES / sizeof(T)] = {};
    std::copy(from + k, from + count, scratch);
    return hn::Load(d, scratch);
}

template <class D, class T>
HWY_INLINE void storePart(D d, hn::Vec<D> v, T* to, std::size_t k, std::size_t count)
{
    if (k + hn::Lanes(d) <= count)
        return hn::StoreU(v, d, to + k);
    HWY_ALIGN T scratch[HWY_MAX_BYTES / sizeof(T)];
    hn::Store(v, d, scratch);
    std::copy(scratch, scratch + (count - k), to + k);
}

void phaseColours(const float* re, const float* im, std::size_t count, std::uint32_t* colour)
{
    const DF df;
    const DU du;
    for (std::size_t k = 0; k < count; k += hn::Lanes(df)) {
        const VF a = loadPart(df, re, k, count), b = loadPart(df, im, k, count);
        const VF modulus = hn::Sqrt(hn::MulAdd(a, a, hn::Mul(b, b)));
        const auto zero = hn::Eq(modulus, hn::Zero(df));
        const VF inverse = hn::Div(hn::Set(df, 1.0f), hn::IfThenElse(zero, hn::Set(df, 1.0f), modulus));
        const VF c = hn::Mul(a, inverse), s = hn::Mul(b, inverse);
        const auto channel = [&](float middle, float across, float along) {
            return hn::MulAdd(hn::Set(df, along), s, hn::MulAdd(hn::Set(df, across), c, hn::Set(df, middle)));
        };
        const VU bits = rgbBits(channel(kMiddle.r, kAcross.r, kAlong.r), channel(kMiddle.g, kAcross.g, kAlong.g),
                                channel(kMiddle.b, kAcross.b, kAlong.b));
        const VU white = rgbBits(hn::Set(df, kDensity.r), hn::Set(df, kDensity.g), hn::Set(df, kDensity.b));
        storePart(du, hn::IfThenElse(hn::RebindMask(du, zero), white, bits), colour, k, count);
    }
}

// Each dot as the picture takes it, in staged, and its group of rows
// (-1 for a dot cut away or off the picture).
void projectAll(const RaySetup& setup, float radius, int size, const DotSplatter::Dots& dots, std::size_t first,
                std::size_t count, PlacedDot* staged, std::int32_t* group)
{
    static_assert(sizeof(PlacedDot) == 16);
    constexpr int kLast = DotSplatter::kBandRows - 1, kShift = std::countr_zero(unsigned(DotSplatter::kBandRows));
    static_assert((DotSplatter::kBandRows & kLast) == 0);
    const DF df;
    const DI di;
    const DU du;
    const VF half = hn::Set(df, 0.5f * float(size)), one = hn::Set(df, 1.0f), edge = hn::Set(df, float(size));
    const VF eye = hn::Set(df, setup.eye), nearest = hn::Set(df, 1e-9f * setup.extent);
    const VF inverseExtent = hn::Set(df, 1.0f / setup.extent), depthScale = hn::Set(df, 0.5f / radius);
    const VF offset = hn::Set(df, setup.cutOffset), side = hn::Set(df, setup.cutSide);
    const auto axis = [&](const float* a) { return std::array<VF, 3> { hn::Set(df, a[0]), hn::Set(df, a[1]), hn::Set(df, a[2]) }; };
    const auto right = axis(setup.right), up = axis(setup.up), back = axis(setup.back);
    const float *x = dots.x + first, *y = dots.y + first, *z = dots.z + first;
    const std::uint32_t* colours = dots.colour + first;
    for (std::size_t k = 0; k < count; k += hn::Lanes(df)) {
        const VF px = loadPart(df, x, k, count), py = loadPart(df, y, k, count), pz = loadPart(df, z, k, count);
        const auto onto = [&](const std::array<VF, 3>& a) { return hn::MulAdd(a[2], pz, hn::MulAdd(a[1], py, hn::Mul(a[0], px))); };
        const VF u = onto(right), v = onto(up), depth = onto(back);
        VF factor = inverseExtent;
        if (setup.eye > 0)
            factor = hn::Mul(factor, hn::Div(eye, hn::Max(hn::Sub(eye, depth), nearest)));
        const VF column = hn::Sub(hn::Mul(hn::MulAdd(u, factor, one), half), hn::Set(df, 0.5f));
        const VF row = hn::Sub(hn::Mul(hn::NegMulAdd(v, factor, one), half), hn::Set(df, 0.5f));
        auto seen = hn::And(hn::And(hn::Gt(column, hn::Set(df, -1.0f)), hn::Lt(column, edge)),
                            hn::And(hn::Gt(row, hn::Set(df, -1.0f)), hn::Lt(row, edge)));
        if (setup.cutaway) {
            const VF along = setup.cutAxis == 0 ? px : setup.cutAxis == 1 ? py : pz;
            seen = hn::AndNot(hn::Gt(hn::Mul(side, hn::Sub(along, offset)), hn::Zero(df)), seen);
        }
        const VF left = hn::Floor(hn::IfThenElseZero(seen, column)), top = hn::Floor(hn::IfThenElseZero(seen, row));
        const auto i = hn::ConvertTo(di, left), j = hn::ConvertTo(di, top);
        // Above the first row; then two groups a band: its rows but the
        // last, and its last.
        const auto inBand = hn::And(j, hn::Set(di, kLast));
        auto g = hn::Add(hn::Set(di, 1), hn::Add(hn::ShiftLeft<1>(hn::ShiftRight<kShift>(j)),
                                                 hn::IfThenElseZero(hn::Eq(inBand, hn::Set(di, kLast)), hn::Set(di, 1))));
        g = hn::IfThenElse(hn::Lt(j, hn::Zero(di)), hn::Zero(di), g);
        g = hn::IfThenElse(hn::RebindMask(di, seen), g, hn::Set(di, -1));
        const VF near = hn::Min(hn::Max(hn::MulAdd(depth, depthScale, hn::Set(df, 0.5f)), hn::Zero(df)), one);
        const VF shade = hn::MulAdd(near, hn::Set(df, 0.7f * 255.0f), hn::Set(df, 0.3f * 255.0f + 0.5f));
        const auto where = hn::Or(hn::And(hn::BitCast(du, i), hn::Set(du, 0xffffu)), hn::ShiftLeft<16>(hn::BitCast(du, j)));
        const auto colour = hn::Or(loadPart(du, colours, k, count),
                                   hn::ShiftLeft<24>(hn::BitCast(du, hn::ConvertTo(di, shade))));
        const auto across = hn::BitCast(du, hn::Sub(column, left)), down = hn::BitCast(du, hn::Sub(row, top));
        auto* to = reinterpret_cast<std::uint32_t*>(staged + k);
        if (k + hn::Lanes(df) <= count) {
            hn::StoreInterleaved4(where, colour, across, down, du, to);
            hn::StoreU(g, di, group + k);
        } else {
            HWY_ALIGN std::uint32_t scratch[4 * HWY_MAX_BYTES / sizeof(float)];
            hn::StoreInterleaved4(where, colour, across, down, du, scratch);
            std::copy(scratch, scratch + 4 * (count - k), to);
            storePart(di, g, group, k, count);
        }
    }
}

// Pixels from their sums of weight, red, green and blue, one after another.
void shadeAll(const float* sums, std::size_t count, std::uint32_t* pixels)
{
    const DF df;
    const DU du;
    const std::size_t n = hn::Lanes(df);
    std::size_t k = 0;
    for (; k + n <= count; k += n) {
        VF w, r, g, b;
        hn::LoadInterleaved4(df, sums + 4 * k, w, r, g, b);
        const auto lit = hn::Gt(w, hn::Zero(df));
        if (hn::AllFalse(df, lit)) {
            hn::StoreU(hn::Set(du, 0xff000000u), du, pixels + k);
            continue;
        }
        const VF scale = hn::Div(hn::Neg(hn::Expm1(df, hn::Mul(w, hn::Set(df, -1.6f)))),
                                 hn::IfThenElse(lit, w, hn::Set(df, 1.0f)));
        const VU bits = hn::Or(hn::Set(du, 0xff000000u), rgbBits(hn::Mul(r, scale), hn::Mul(g, scale), hn::Mul(b, scale)));
        hn::StoreU(hn::IfThenElse(hn::RebindMask(du, lit), bits, hn::Set(du, 0xff000000u)), du, pixels + k);
    }
    HWY_ALIGN float rest[4 * HWY_MAX_BYTES / sizeof(float)] = {};
    if (k < count) {
        std::copy(sums + 4 * k, sums + 4 * count, rest);
        HWY_ALIGN std::uint32_t out[HWY_MAX_BYTES / sizeof(float)];
        shadeAll(rest, n, out);
        std::copy(out, out + (count - k), pixels + k);
    }
}

// Each dot's colour and weight into the four pixels round it, those of
// rows top .. bottom - 1 (sums: weight, red, green and blue of each pixel
// of those rows).
#if HWY_TARGET != HWY_SCALAR
// The first four lanes.
template <class V>
HWY_INLINE hn::Vec<hn::Full128<float>> firstPixel(V v)
{
    if constexpr (hn::MaxLanes(hn::DFromV<V>()) == 4)
        return v;
    else
        return hn::LowerHalf(v);
}
#endif

void splatAll(const PlacedDot* dots, std::size_t count, int top, int bottom, int width, float* sums)
{
    const std::size_t stride = 4 * std::size_t(width);
#if HWY_TARGET == HWY_SCALAR
    const auto add = [](float* at, float weight, const float* colour) {
        for (int c = 0; c < 4; ++c)
            at[c] += weight * colour[c];
    };
    for (std::size_t k = 0; k < count; ++k) {
        const PlacedDot& dot = dots[k];
        const std::uint32_t c = dot.colour;
        const float shade = float(c >> 24) * (1.0f / 255.0f);
        const float colour[4] = { shade, shade * float(c >> 16 & 0xff), shade * float(c >> 8 & 0xff), shade * float(c & 0xff) };
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                if (dot.y + j >= top && dot.y + j < bottom && dot.x + i >= 0 && dot.x + i < width)
                    add(sums + std::size_t(dot.y + j - top) * stride + 4 * std::size_t(dot.x + i),
                        (i ? dot.across : 1 - dot.across) * (j ? dot.down : 1 - dot.down), colour);
    }
#else
    // A pixel's (weight, red, green, blue) in four lanes, two pixels side by
    // side in eight where the vector unit has them: a dot's colour times the
    // shade, from the colour's bytes without a trip through memory.
    using D = hn::CappedTag<float, 8>;
    const D d;
    const hn::RebindToUnsigned<D> du;
    constexpr std::size_t kPixels = hn::MaxLanes(d) / 4;
    HWY_ALIGN static constexpr std::uint32_t kShifts[8] = { 24, 16, 8, 0, 24, 16, 8, 0 };
    HWY_ALIGN static constexpr float kWeightLane[8] = { 1, 0, 0, 0, 1, 0, 0, 0 };
    HWY_ALIGN static constexpr float kRight[8] = { 0, 0, 0, 0, 1, 1, 1, 1 };
    const auto shifts = hn::Load(du, kShifts);
    const auto weightLane = hn::Gt(hn::Load(d, kWeightLane), hn::Zero(d));
    const auto right = hn::Gt(hn::Load(d, kRight), hn::Zero(d));
    const auto one = hn::Set(d, 1.0f);
    for (std::size_t k = 0; k < count; ++k) {
        const PlacedDot& dot = dots[k];
        const auto bytes = hn::ConvertTo(d, hn::BitCast(hn::RebindToSigned<D>(), hn::And(hn::Shr(hn::Set(du, dot.colour), shifts), hn::Set(du, 0xffu))));
        const auto colour = hn::Mul(hn::IfThenElse(weightLane, one, bytes), hn::Set(d, float(dot.colour >> 24) * (1.0f / 255.0f)));
        const float a = dot.across, b = dot.down;
        const int x = dot.x, y = dot.y;
        if constexpr (kPixels == 2) {
            // Both pixels of a row at once: the left one's weight 1 - a, the right one's a.
            const auto across = hn::Mul(colour, hn::IfThenElse(right, hn::Set(d, a), hn::Set(d, 1 - a)));
            if (x >= 0 && x + 1 < width && y >= top && y + 1 < bottom) {
                float* at = sums + std::size_t(y - top) * stride + 4 * std::size_t(x);
                hn::StoreU(hn::MulAdd(hn::Set(d, 1 - b), across, hn::LoadU(d, at)), d, at);
                hn::StoreU(hn::MulAdd(hn::Set(d, b), across, hn::LoadU(d, at + stride)), d, at + stride);
                continue;
            }
        }
        const hn::Full128<float> d4;
        const auto pixel = firstPixel(colour);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                if (y + j >= top && y + j < bottom && x + i >= 0 && x + i < width) {
                    float* at = sums + std::size_t(y + j - top) * stride + 4 * std::size_t(x + i);
                    const float w = (i ? a : 1 - a) * (j ? b : 1 - b);
                    hn::StoreU(hn::MulAdd(hn::Set(d4, w), pixel, hn::LoadU(d4, at)), d4, at);
                }
    }
#endif
}

} // namespace HWY_NAMESPACE
} // namespace explorer
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace explorer {

HWY_EXPORT(phaseColours);
HWY_EXPORT(projectAll);
HWY_EXPORT(shadeAll);
HWY_EXPORT(splatAll);

void colourByPhase(const float* re, const float* im, std::size_t count, std::uint32_t* colour)
{
    HWY_DYNAMIC_DISPATCH(phaseColours)(re, im, count, colour);
}

DotSplatter::DotSplatter(const RaySetup& setup, float radius, int size, Dots dots, std::vector<PlacedDot>& placed)
    : setup_(setup)
    , radius_(radius)
    , size_(size)
    , dots_(dots)
    , placed_(placed)
    , chunks_(int((dots.count + kChunk - 1) / kChunk))
    , bands_((size + kBandRows - 1) / kBandRows)
    , groups_(1 + 2 * bands_)
    , groupStart_(std::size_t(chunks_) * std::size_t(groups_ + 1))
{
    if (placed_.size() < dots.count)
        placed_.resize(dots.count);
}

void DotSplatter::place(int chunk)
{
    const std::size_t first = std::size_t(chunk) * kChunk, count = std::min(kChunk, dots_.count - first);
    // The chunk's dots projected, then counted and put in place by group.
    thread_local std::vector<PlacedDot> staged;
    thread_local std::vector<std::int32_t> group;
    staged.resize(kChunk), group.resize(kChunk);
    HWY_DYNAMIC_DISPATCH(projectAll)(setup_, radius_, size_, dots_, first, count, staged.data(), group.data());
    // Counted and placed in four interleaved streams of dots, so that no
    // count waits on the one before: within each group the dots of the
    // first stream come first. Counted here, not in groupStart_, whose ends
    // share cache lines with other workers.
    constexpr std::size_t kStreams = 4;
    const std::size_t groups = std::size_t(groups_);
    thread_local std::vector<std::size_t> next;
    next.assign(kStreams * (groups + 1), 0);
    const std::size_t whole = count / kStreams * kStreams;
    for (std::size_t k = 0; k < whole; k += kStreams)
        for (std::size_t s = 0; s < kStreams; ++s)
            ++next[s * (groups + 1) + std::size_t(group[k + s] + 1)];
    for (std::size_t k = whole; k < count; ++k)
        ++next[(k - whole) * (groups + 1) + std::size_t(group[k] + 1)];
    // The dots that do not show were counted first; each group's streams
    // one after another.
    std::size_t at = first;
    for (std::size_t g = 0; g < groups; ++g) {
        groupStart_[std::size_t(chunk) * (groups + 1) + g] = at;
        for (std::size_t s = 0; s < kStreams; ++s) {
            const std::size_t counted = next[s * (groups + 1) + g + 1];
            next[s * (groups + 1) + g] = at;
            at += counted;
        }
    }
    groupStart_[std::size_t(chunk) * (groups + 1) + groups] = at;
    PlacedDot* const out = placed_.data();
    const PlacedDot* const in = staged.data();
    const auto put = [&](std::size_t s, std::size_t k) {
        if (group[k] >= 0)
            out[next[s * (groups + 1) + std::size_t(group[k])]++] = in[k];
    };
    for (std::size_t k = 0; k < whole; k += kStreams)
        for (std::size_t s = 0; s < kStreams; ++s)
            put(s, k + s);
    for (std::size_t k = whole; k < count; ++k)
        put(k - whole, k);
}

void DotSplatter::draw(int band, std::uint32_t* pixels) const
{
    const int top = band * kBandRows, bottom = std::min(top + kBandRows, size_);
    const std::size_t width = std::size_t(size_), count = width * std::size_t(bottom - top);
    // A buffer for each worker, kept: fresh memory costs more in page
    // faults than the drawing.
    thread_local std::vector<float> sums;
    sums.assign(4 * count, 0.0f);
    // The band's own groups and the last row of the band above.
    for (int chunk = 0; chunk < chunks_; ++chunk) {
        const std::size_t* start = groupStart_.data() + std::size_t(chunk) * std::size_t(groups_ + 1);
        const std::size_t from = start[2 * band], to = start[2 * band + 3];
        HWY_DYNAMIC_DISPATCH(splatAll)(placed_.data() + from, to - from, top, bottom, size_, sums.data());
    }
    HWY_DYNAMIC_DISPATCH(shadeAll)(sums.data(), count, pixels + std::size_t(top) * width);
}

} // namespace explorer
#endif
