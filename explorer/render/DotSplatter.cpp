// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "explorer/render/DotSplatter.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "explorer/model/OrbitSettings.h"
#include "explorer/render/DotSplatter.h"
#include "explorer/render/PhasePalette.h"
#include "explorer/render/PixelKernels-inl.h"

#include <algorithm>
#include <array>
#include <limits>

HWY_BEFORE_NAMESPACE();
namespace explorer {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<DF>;
using DU = hn::RebindToUnsigned<DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;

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

constexpr float kPhaseScale = 32767;

void PackPhases(const float* cosine, const float* sine, std::size_t count, std::uint32_t* phase)
{
    const DF df;
    const DI di;
    HWY_ALIGN std::uint32_t scratch[HWY_MAX_BYTES / sizeof(float)];
    for (std::size_t k = 0; k < count; k += hn::Lanes(df)) {
        const auto c = hn::NearestInt(hn::Mul(loadPart(df, cosine, k, count), hn::Set(df, kPhaseScale)));
        const auto s = hn::NearestInt(hn::Mul(loadPart(df, sine, k, count), hn::Set(df, kPhaseScale)));
        const auto packed = hn::BitCast(DU(), hn::Or(hn::And(c, hn::Set(di, 0xffff)), hn::ShiftLeft<16>(s)));
        if (k + hn::Lanes(df) <= count) {
            hn::StoreU(packed, DU(), phase + k);
        } else {
            hn::Store(packed, DU(), scratch);
            std::copy(scratch, scratch + (count - k), phase + k);
        }
    }
}

// Sums added to: a 128-bit piece of a buffer, four whole numbers.
HWY_INLINE void addFour(std::int32_t* to, const std::int32_t* values)
{
    const hn::CappedTag<std::int32_t, 4> d;
    for (std::size_t c = 0; c < 4; c += hn::Lanes(d))
        hn::StoreU(hn::Add(hn::LoadU(d, to + c), hn::LoadU(d, values + c)), d, to + c);
}

// Dots first .. first + count - 1 into the sums of a part of the picture's
// rows, top .. top + rows - 1: each dot's weight w in its four pixels, and
// w cos and w sin of its phase (channels 2 a pixel for a real psi, whose
// sine is 0, else 4 with the last left 0), as whole numbers.
template <int kChannels>
void Splat(const RaySetup& setup, float radius, int size, int top, int rows, const DotSplatter::Dots& dots,
              std::size_t first, std::size_t count, std::int32_t* sums)
{
    const DF df;
    const DI di;
    const DU du;
    constexpr std::size_t kMost = HWY_MAX_BYTES / sizeof(float);
    const std::size_t n = hn::Lanes(df);
    const std::size_t width = kChannels * std::size_t(size + 2);
    const VF half = hn::Set(df, 0.5f * float(size)), one = hn::Set(df, 1.0f), edge = hn::Set(df, float(size));
    const VF above = hn::Set(df, float(top - 1)), below = hn::Set(df, float(top + rows));
    const VF eye = hn::Set(df, setup.eye), nearest = hn::Set(df, 1e-9f * setup.extent);
    const VF inverseExtent = hn::Set(df, 1.0f / setup.extent), depthScale = hn::Set(df, 0.5f / radius);
    const VF offset = hn::Set(df, setup.cutOffset), side = hn::Set(df, setup.cutSide);
    const auto axis = [&](const float* a) { return std::array<VF, 3> { hn::Set(df, a[0]), hn::Set(df, a[1]), hn::Set(df, a[2]) }; };
    const auto right = axis(setup.right), up = axis(setup.up), back = axis(setup.back);
    const float *x = dots.x + first, *y = dots.y + first, *z = dots.z + first;
    const std::uint32_t* phases = dots.phase + first;
    // A batch of the dots that show in the part, projected; then their
    // pixels worked out; then added up.
    constexpr std::size_t kBatch = 256;
    HWY_ALIGN float columns[kBatch + kMost], heights[kBatch + kMost], weights[kBatch + kMost];
    HWY_ALIGN std::uint32_t batchPhases[kBatch + kMost];
    // Each dot's two rows of two pixels.
    HWY_ALIGN std::int32_t pixels[4][4 * (kBatch + kMost)];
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
            const VF weight = hn::MulAdd(near, hn::Set(df, 0.7f * DotSplatter::kFullWeight), hn::Set(df, 0.3f * DotSplatter::kFullWeight));
            hn::StoreU(hn::Compress(column, seen), df, columns + found);
            hn::StoreU(hn::Compress(row, seen), df, heights + found);
            hn::StoreU(hn::Compress(weight, seen), df, weights + found);
            hn::StoreU(hn::Compress(loadPart(du, phases, k, count), hn::RebindMask(du, seen)), du, batchPhases + found);
            found += hn::CountTrue(df, seen);
        }
        // The lanes past the last dot worked out harmlessly, and left unused.
        std::fill_n(columns + found, n, 0.0f), std::fill_n(heights + found, n, float(top));
        std::fill_n(weights + found, n, 0.0f), std::fill_n(batchPhases + found, n, 0u);
        for (std::size_t c = 0; c < found; c += n) {
            const VF column = hn::Load(df, columns + c), row = hn::Load(df, heights + c), weight = hn::Load(df, weights + c);
            const VF left = hn::Floor(column), high = hn::Floor(row);
            const VF a = hn::Sub(column, left), b = hn::Sub(row, high);
            // Each dot's first pixel in the sums, which have a border all round.
            const VI i = hn::ConvertTo(di, left), j = hn::ConvertTo(di, high);
            const VI at = hn::Mul(hn::Add(hn::Mul(hn::Sub(j, hn::Set(di, top - 1)), hn::Set(di, size + 2)), hn::Add(i, hn::Set(di, 1))),
                                  hn::Set(di, kChannels));
            hn::Store(at, di, where + c);
            const VI phase = hn::BitCast(di, hn::Load(du, batchPhases + c));
            const VF cosine = hn::Mul(hn::ConvertTo(df, hn::ShiftRight<16>(hn::ShiftLeft<16>(phase))), hn::Set(df, 1.0f / kPhaseScale));
            const VF sine = hn::Mul(hn::ConvertTo(df, hn::ShiftRight<16>(phase)), hn::Set(df, 1.0f / kPhaseScale));
            const VF notA = hn::Sub(one, a), notB = hn::Sub(one, b);
            const VF upper = hn::Mul(weight, notB), lower = hn::Mul(weight, b);
            const VF shares[4] = { hn::Mul(upper, notA), hn::Mul(upper, a), hn::Mul(lower, notA), hn::Mul(lower, a) };
            if constexpr (kChannels == 2) {
                // A row of two pixels, (w, w cos) each, in 128 bits.
                for (int r = 0; r < 2; ++r)
                    hn::StoreInterleaved4(hn::NearestInt(shares[2 * r]), hn::NearestInt(hn::Mul(shares[2 * r], cosine)),
                                          hn::NearestInt(shares[2 * r + 1]), hn::NearestInt(hn::Mul(shares[2 * r + 1], cosine)),
                                          di, pixels[2 * r] + 4 * c);
            } else {
                for (int p = 0; p < 4; ++p)
                    hn::StoreInterleaved4(hn::NearestInt(shares[p]), hn::NearestInt(hn::Mul(shares[p], cosine)),
                                          hn::NearestInt(hn::Mul(shares[p], sine)), hn::Zero(di), di, pixels[p] + 4 * c);
            }
        }
        for (std::size_t l = 0; l < found; ++l) {
            std::int32_t* to = sums + where[l];
            if constexpr (kChannels == 2) {
                addFour(to, pixels[0] + 4 * l), addFour(to + width, pixels[2] + 4 * l);
            } else {
                addFour(to, pixels[0] + 4 * l), addFour(to + 4, pixels[1] + 4 * l);
                addFour(to + width, pixels[2] + 4 * l), addFour(to + width + 4, pixels[3] + 4 * l);
            }
        }
    }
}

void SplatReal(const RaySetup& setup, float radius, int size, int top, int rows, const DotSplatter::Dots& dots,
               std::size_t first, std::size_t count, std::int32_t* sums)
{
    Splat<2>(setup, radius, size, top, rows, dots, first, count, sums);
}

void SplatComplex(const RaySetup& setup, float radius, int size, int top, int rows, const DotSplatter::Dots& dots,
                  std::size_t first, std::size_t count, std::int32_t* sums)
{
    Splat<4>(setup, radius, size, top, rows, dots, first, count, sums);
}

// One row of pixels from its sums: each pixel's colour that of the mean
// phase of its dots, its brightness saturating with their weight.
template <int kChannels>
void Shade(const std::int32_t* sums, std::size_t count, std::uint32_t* pixels)
{
    const DF df;
    const DI di;
    const DU du;
    const std::size_t n = hn::Lanes(df);
    const auto black = hn::Set(du, 0xff000000u);
    const auto inverse = hn::Set(df, 1.0f / float(DotSplatter::kFullWeight));
    HWY_ALIGN std::int32_t rest[4 * HWY_MAX_BYTES / sizeof(float)];
    HWY_ALIGN std::uint32_t out[HWY_MAX_BYTES / sizeof(float)];
    for (std::size_t k = 0; k < count; k += n) {
        const bool whole = k + n <= count;
        const std::int32_t* from = sums + kChannels * k;
        if (!whole) {
            std::fill(rest, rest + kChannels * n, 0);
            std::copy(from, sums + kChannels * count, rest);
            from = rest;
        }
        VI w, c, s = hn::Zero(di), unused;
        if constexpr (kChannels == 2)
            hn::LoadInterleaved2(di, from, w, c);
        else
            hn::LoadInterleaved4(di, from, w, c, s, unused);
        std::uint32_t* to = whole ? pixels + k : out;
        if (hn::AllTrue(di, hn::Eq(w, hn::Zero(di)))) {
            hn::StoreU(black, du, to);
        } else {
            const VF weight = hn::Mul(hn::ConvertTo(df, w), inverse);
            const VF cosine = hn::Mul(hn::ConvertTo(df, c), inverse), sine = hn::Mul(hn::ConvertTo(df, s), inverse);
            const auto lit = hn::Gt(weight, hn::Zero(df));
            // The saturating brightness over the weight.
            const VF scale = hn::Div(hn::Neg(hn::Expm1(df, hn::Mul(weight, hn::Set(df, -1.6f)))),
                                     hn::IfThenElse(lit, weight, hn::Set(df, 1.0f)));
            const auto channel = [&](float middle, float across, float along) {
                return hn::Mul(scale, hn::MulAdd(hn::Set(df, along), sine, hn::MulAdd(hn::Set(df, across), cosine, hn::Mul(hn::Set(df, middle), weight))));
            };
            hn::StoreU(packPixels(channel(kMiddle.r, kAcross.r, kAlong.r), channel(kMiddle.g, kAcross.g, kAlong.g),
                                             channel(kMiddle.b, kAcross.b, kAlong.b)),
                       du, to);
        }
        if (!whole)
            std::copy(out, out + (count - k), pixels + k);
    }
}

void ShadeReal(const std::int32_t* sums, std::size_t count, std::uint32_t* pixels)
{
    Shade<2>(sums, count, pixels);
}

void ShadeComplex(const std::int32_t* sums, std::size_t count, std::uint32_t* pixels)
{
    Shade<4>(sums, count, pixels);
}

} // namespace HWY_NAMESPACE
} // namespace explorer
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace explorer {

// All the dots of a picture may land round one pixel: its whole-number sums
// hold them all.
static_assert(std::int64_t(kMaxDots) * DotSplatter::kFullWeight <= std::numeric_limits<std::int32_t>::max(),
              "the dots' sums would overflow");

HWY_EXPORT(PackPhases);
HWY_EXPORT(SplatReal);
HWY_EXPORT(SplatComplex);
HWY_EXPORT(ShadeReal);
HWY_EXPORT(ShadeComplex);

void CallPackPhases(const float* cosine, const float* sine, std::size_t count, std::uint32_t* phase)
{
    HWY_DYNAMIC_DISPATCH(PackPhases)(cosine, sine, count, phase);
}

namespace {

// What the buffers of the parts drawn at once may take: a large picture is
// drawn in more parts rather than in larger buffers.
constexpr std::size_t kBufferBytes = 24u << 20;

} // namespace

DotSplatter::DotSplatter(const RaySetup& setup, float radius, int size, Dots dots, bool real, int threads, DotSums& sums)
    : setup_(setup)
    , radius_(radius)
    , size_(size)
    , dots_(dots)
    , channels_(real ? 2 : 4)
    , width_(std::size_t(channels_) * std::size_t(size + 2))
    , sums_(sums)
{
    threads = std::max(threads, 1);
    // A part a worker: every part takes all the dots and keeps those on its
    // rows.
    const std::size_t row = width_ * sizeof(std::int32_t) * std::size_t(threads);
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
    std::int32_t* sums = sums_[std::size_t(b)].data();
    const int top = part * partRows_, rows = std::min(partRows_, size_ - top);
    std::fill_n(sums, width_ * std::size_t(rows + 2), 0);
    const bool real = channels_ == 2;
    (real ? HWY_DYNAMIC_DISPATCH(SplatReal) : HWY_DYNAMIC_DISPATCH(SplatComplex))(setup_, radius_, size_, top, rows, dots_, 0,
                                                                                dots_.count, sums);
    for (int row = 0; row < rows; ++row)
        (real ? HWY_DYNAMIC_DISPATCH(ShadeReal) : HWY_DYNAMIC_DISPATCH(ShadeComplex))(
            sums + std::size_t(row + 1) * width_ + std::size_t(channels_), std::size_t(size_),
            pixels + std::size_t(top + row) * std::size_t(size_));
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(b);
    }
    freed_.notify_one();
}

} // namespace explorer
#endif
