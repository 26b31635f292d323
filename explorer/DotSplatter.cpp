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

// A pixel's four sums added to.
HWY_INLINE void addPixel(std::uint32_t* to, const std::uint32_t* values)
{
    const hn::CappedTag<std::uint32_t, 4> d;
    for (std::size_t c = 0; c < 4; c += hn::Lanes(d))
        hn::StoreU(hn::Add(hn::LoadU(d, to + c), hn::LoadU(d, values + c)), d, to + c);
}

// Dots first .. first + count - 1 into the sums of a part of the picture's
// rows, top .. top + rows - 1: each dot's four pixels as whole numbers.
void splatAll(const RaySetup& setup, float radius, int size, int top, int rows, const DotSplatter::Dots& dots,
              std::size_t first, std::size_t count, std::uint32_t* sums)
{
    const DF df;
    const DI di;
    const DU du;
    constexpr std::size_t kMost = HWY_MAX_BYTES / sizeof(float);
    const std::size_t n = hn::Lanes(df);
    const std::size_t width = 4 * std::size_t(size + 2);
    const VF half = hn::Set(df, 0.5f * float(size)), one = hn::Set(df, 1.0f), edge = hn::Set(df, float(size));
    const VF above = hn::Set(df, float(top - 1)), below = hn::Set(df, float(top + rows));
    const VF eye = hn::Set(df, setup.eye), nearest = hn::Set(df, 1e-9f * setup.extent);
    const VF inverseExtent = hn::Set(df, 1.0f / setup.extent), depthScale = hn::Set(df, 0.5f / radius);
    const VF offset = hn::Set(df, setup.cutOffset), side = hn::Set(df, setup.cutSide);
    const auto axis = [&](const float* a) { return std::array<VF, 3> { hn::Set(df, a[0]), hn::Set(df, a[1]), hn::Set(df, a[2]) }; };
    const auto right = axis(setup.right), up = axis(setup.up), back = axis(setup.back);
    const float *x = dots.x + first, *y = dots.y + first, *z = dots.z + first;
    const std::uint32_t* colours = dots.colour + first;
    // A batch of the dots that show in the part, projected; then their
    // pixels worked out, and the memory of those fetched while that goes
    // on; then added up.
    constexpr std::size_t kBatch = 256;
    HWY_ALIGN float columns[kBatch + kMost], heights[kBatch + kMost], weights[kBatch + kMost];
    HWY_ALIGN std::uint32_t batchColours[kBatch + kMost];
    HWY_ALIGN std::uint32_t pixels[4][4 * (kBatch + kMost)];
    HWY_ALIGN std::int32_t where[kBatch + kMost];
    std::size_t k = 0;
    while (k < count) {
        std::size_t found = 0;
        for (; k < count && found + n <= kBatch; k += n) {
            const VF px = loadPart(df, x, k, count), py = loadPart(df, y, k, count), pz = loadPart(df, z, k, count);
            const auto onto = [&](const std::array<VF, 3>& a) { return hn::MulAdd(a[2], pz, hn::MulAdd(a[1], py, hn::Mul(a[0], px))); };
            const VF u = onto(right), v = onto(up), depth = onto(back);
            VF factor = inverseExtent;
            if (setup.eye > 0)
                factor = hn::Mul(factor, hn::Div(eye, hn::Max(hn::Sub(eye, depth), nearest)));
            const VF column = hn::Sub(hn::Mul(hn::MulAdd(u, factor, one), half), hn::Set(df, 0.5f));
            const VF row = hn::Sub(hn::Mul(hn::NegMulAdd(v, factor, one), half), hn::Set(df, 0.5f));
            auto seen = hn::And(hn::And(hn::Gt(column, hn::Set(df, -1.0f)), hn::Lt(column, edge)),
                                hn::And(hn::Gt(row, above), hn::Lt(row, below)));
            if (setup.cutaway) {
                const VF along = setup.cutAxis == 0 ? px : setup.cutAxis == 1 ? py : pz;
                seen = hn::AndNot(hn::Gt(hn::Mul(side, hn::Sub(along, offset)), hn::Zero(df)), seen);
            }
            if (k + n > count)
                seen = hn::And(seen, hn::FirstN(df, count - k));
            const VF near = hn::Min(hn::Max(hn::MulAdd(depth, depthScale, hn::Set(df, 0.5f)), hn::Zero(df)), one);
            const VF weight = hn::Mul(hn::MulAdd(near, hn::Set(df, 0.7f), hn::Set(df, 0.3f)), hn::Set(df, float(DotSplatter::kFullWeight)));
            hn::CompressStore(column, seen, df, columns + found);
            hn::CompressStore(row, seen, df, heights + found);
            hn::CompressStore(weight, seen, df, weights + found);
            found += hn::CompressStore(loadPart(du, colours, k, count), hn::RebindMask(du, seen), du, batchColours + found);
        }
        // The lanes past the last dot worked out harmlessly, and left unused.
        std::fill_n(columns + found, n, 0.0f), std::fill_n(heights + found, n, float(top));
        std::fill_n(weights + found, n, 0.0f), std::fill_n(batchColours + found, n, 0u);
        for (std::size_t c = 0; c < found; c += n) {
            const VF column = hn::Load(df, columns + c), row = hn::Load(df, heights + c), weight = hn::Load(df, weights + c);
            const VF left = hn::Floor(column), high = hn::Floor(row);
            const VF a = hn::Sub(column, left), b = hn::Sub(row, high);
            const auto i = hn::ConvertTo(di, left), j = hn::ConvertTo(di, high);
            // Each dot's first pixel in the sums, which have a border all round.
            const auto at = hn::Mul(hn::Add(hn::Mul(hn::Sub(j, hn::Set(di, top - 1)), hn::Set(di, size + 2)), hn::Add(i, hn::Set(di, 1))),
                                    hn::Set(di, 4));
            hn::Store(at, di, where + c);
            for (std::size_t l = c; l < std::min(found, c + n); ++l) {
                __builtin_prefetch(sums + where[l], 1);
                __builtin_prefetch(sums + where[l] + width, 1);
            }
            const auto colour = hn::Load(du, batchColours + c);
            const auto red = hn::And(hn::ShiftRight<16>(colour), hn::Set(du, 0xffu));
            const auto green = hn::And(hn::ShiftRight<8>(colour), hn::Set(du, 0xffu));
            const auto blue = hn::And(colour, hn::Set(du, 0xffu));
            // A pixel's weight q, and each channel q c / 255 rounded.
            const auto pixel = [&](VF share, std::uint32_t* to) {
                const auto q = hn::BitCast(du, hn::ConvertTo(di, hn::Add(hn::Mul(weight, share), hn::Set(df, 0.5f))));
                const auto times = [&](hn::Vec<DU> c) { return hn::ShiftRight<16>(hn::Add(hn::Mul(hn::Mul(q, c), hn::Set(du, 257u)), hn::Set(du, 32768u))); };
                hn::StoreInterleaved4(q, times(red), times(green), times(blue), du, to);
            };
            const VF notA = hn::Sub(one, a), notB = hn::Sub(one, b);
            pixel(hn::Mul(notA, notB), pixels[0] + 4 * c), pixel(hn::Mul(a, notB), pixels[1] + 4 * c);
            pixel(hn::Mul(notA, b), pixels[2] + 4 * c), pixel(hn::Mul(a, b), pixels[3] + 4 * c);
        }
        for (std::size_t l = 0; l < found; ++l) {
            std::uint32_t* to = sums + where[l];
            addPixel(to, pixels[0] + 4 * l), addPixel(to + 4, pixels[1] + 4 * l);
            addPixel(to + width, pixels[2] + 4 * l), addPixel(to + width + 4, pixels[3] + 4 * l);
        }
    }
}

// One row of pixels from its sums (four values a pixel) in each buffer.
void shadeRow(const std::uint32_t* const* sums, std::size_t buffers, std::size_t count, std::uint32_t* pixels)
{
    const DF df;
    const DI di;
    const DU du;
    const std::size_t n = hn::Lanes(df);
    const auto black = hn::Set(du, 0xff000000u);
    const auto inverse = hn::Set(df, 1.0f / float(DotSplatter::kFullWeight));
    HWY_ALIGN std::uint32_t rest[4 * HWY_MAX_BYTES / sizeof(float)];
    HWY_ALIGN std::uint32_t out[HWY_MAX_BYTES / sizeof(float)];
    for (std::size_t k = 0; k < count; k += n) {
        const bool whole = k + n <= count;
        hn::Vec<DU> w = hn::Zero(du), r = w, g = w, b = w;
        for (std::size_t buffer = 0; buffer < buffers; ++buffer) {
            const std::uint32_t* from = sums[buffer] + 4 * k;
            if (!whole) {
                std::fill(rest, rest + 4 * n, 0u);
                std::copy(from, sums[buffer] + 4 * count, rest);
                from = rest;
            }
            hn::Vec<DU> w1, r1, g1, b1;
            hn::LoadInterleaved4(du, from, w1, r1, g1, b1);
            w = hn::Add(w, w1), r = hn::Add(r, r1), g = hn::Add(g, g1), b = hn::Add(b, b1);
        }
        std::uint32_t* to = whole ? pixels + k : out;
        if (hn::AllTrue(du, hn::Eq(w, hn::Zero(du)))) {
            hn::StoreU(black, du, to);
        } else {
            // Sums below 2^31, however many dots.
            const auto f = [&](hn::Vec<DU> v) { return hn::ConvertTo(df, hn::BitCast(di, v)); };
            const VF weight = hn::Mul(f(w), inverse);
            const auto lit = hn::Gt(weight, hn::Zero(df));
            // The saturating brightness over the weight, and 255 / kFullWeight.
            const VF scale = hn::Mul(hn::Div(hn::Neg(hn::Expm1(df, hn::Mul(weight, hn::Set(df, -1.6f)))),
                                             hn::IfThenElse(lit, weight, hn::Set(df, 1.0f))),
                                     hn::Set(df, 255.0f / float(DotSplatter::kFullWeight)));
            hn::StoreU(hn::Or(black, rgbBits(hn::Mul(f(r), scale), hn::Mul(f(g), scale), hn::Mul(f(b), scale))), du, to);
        }
        if (!whole)
            std::copy(out, out + (count - k), pixels + k);
    }
}

} // namespace HWY_NAMESPACE
} // namespace explorer
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace explorer {

HWY_EXPORT(phaseColours);
HWY_EXPORT(splatAll);
HWY_EXPORT(shadeRow);

void colourByPhase(const float* re, const float* im, std::size_t count, std::uint32_t* colour)
{
    HWY_DYNAMIC_DISPATCH(phaseColours)(re, im, count, colour);
}

namespace {

// What the buffers of the parts drawn at once may take: a large picture is
// drawn in more parts rather than in larger buffers.
constexpr std::size_t kBufferBytes = 24u << 20;

} // namespace

DotSplatter::DotSplatter(const RaySetup& setup, float radius, int size, Dots dots, int threads, DotSums& sums)
    : setup_(setup)
    , radius_(radius)
    , size_(size)
    , dots_(dots)
    , width_(4 * std::size_t(size + 2))
    , sums_(sums)
{
    threads = std::max(threads, 1);
    // Two parts a worker, so that one worker's slow part leaves the others
    // something to do; every part takes all the dots, and keeps those on its
    // rows.
    const std::size_t row = width_ * sizeof(std::uint32_t) * std::size_t(threads);
    const int fit = std::max(1, int(kBufferBytes / row) - 2);
    parts_ = std::max(threads, (size + fit - 1) / fit);
    partRows_ = (size + parts_ - 1) / parts_;
    parts_ = (size + partRows_ - 1) / partRows_;
    const std::size_t values = width_ * std::size_t(partRows_ + 2);
    sums_.resize(std::size_t(std::min(threads, parts_)));
    for (auto& b : sums_)
        if (b.size() < values)
            b.resize(values);
    for (std::size_t b = sums_.size(); b-- > 0;)
        free_.push_back(int(b));
}

void DotSplatter::draw(int part, std::uint32_t* pixels)
{
    // A worker keeps to the buffer it took last, which its cache holds.
    thread_local int last = -1;
    int b;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !free_.empty(); });
        const auto mine = std::find(free_.begin(), free_.end(), last);
        const auto taken = mine != free_.end() ? mine : free_.end() - 1;
        b = *taken;
        free_.erase(taken);
    }
    last = b;
    std::uint32_t* sums = sums_[std::size_t(b)].data();
    const int top = part * partRows_, rows = std::min(partRows_, size_ - top);
    std::fill_n(sums, width_ * std::size_t(rows + 2), 0u);
    HWY_DYNAMIC_DISPATCH(splatAll)(setup_, radius_, size_, top, rows, dots_, 0, dots_.count, sums);
    for (int row = 0; row < rows; ++row) {
        const std::uint32_t* from = sums + std::size_t(row + 1) * width_ + 4;
        HWY_DYNAMIC_DISPATCH(shadeRow)(&from, 1, std::size_t(size_), pixels + std::size_t(top + row) * std::size_t(size_));
    }
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(b);
    }
    freed_.notify_one();
}

} // namespace explorer
#endif
