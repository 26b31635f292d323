// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "QuickSampling.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "QuickSampling.h"

#include <algorithm>
#include <numbers>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The sampler's 64-bit hash of (seed, index, stream) for a vector of
// consecutive indices, cut to uniform floats in [0, 1) with 24 bits: two
// vectors of 64-bit lanes make one of floats, in the order of the indices.
template <class DF>
HWY_INLINE hn::Vec<DF> uniforms(DF df, std::uint64_t seed, std::uint64_t index, std::uint64_t stream)
{
    const std::uint64_t kIndex = 0xD1B54A32D192ED03ull;
    const std::uint64_t base = seed * 0x9E3779B97F4A7C15ull + index * kIndex + stream * 0x8CB92BA72F3D8DD7ull;
#if HWY_TARGET == HWY_SCALAR
    std::uint64_t z = base;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return hn::Set(df, float(z >> 40) * 0x1.0p-24f);
#else
    const hn::Repartition<std::uint64_t, DF> d64;
    const hn::Repartition<std::uint32_t, DF> d32;
    const hn::RebindToSigned<DF> di;
    const auto hash = [&](std::uint64_t start) {
        auto z = hn::Add(hn::Set(d64, start), hn::Iota(d64, 0) * hn::Set(d64, kIndex));
        z = hn::Xor(z, hn::ShiftRight<30>(z)) * hn::Set(d64, 0xBF58476D1CE4E5B9ull);
        z = hn::Xor(z, hn::ShiftRight<27>(z)) * hn::Set(d64, 0x94D049BB133111EBull);
        z = hn::Xor(z, hn::ShiftRight<31>(z));
        return hn::BitCast(d32, hn::ShiftRight<40>(z));
    };
    const std::uint64_t half = hn::Lanes(d64);
    const auto bits = hn::ConcatEven(d32, hash(base + half * kIndex), hash(base));
    return hn::Mul(hn::ConvertTo(df, hn::BitCast(di, bits)), hn::Set(df, 0x1.0p-24f));
#endif
}

// The straight line between a table's neighbours at u in [0, 1).
template <class DF>
HWY_INLINE hn::Vec<DF> fromTable(DF df, const float* table, int size, hn::Vec<DF> u)
{
    const hn::RebindToSigned<DF> di;
    const auto at = hn::Mul(u, hn::Set(df, float(size - 1)));
    const auto k = hn::Min(hn::ConvertTo(di, at), hn::Set(di, size - 2));
    const auto share = hn::Sub(at, hn::ConvertTo(df, k));
    const auto lo = hn::GatherIndex(df, table, k);
    const auto hi = hn::GatherIndex(df, table + 1, k);
    return hn::MulAdd(share, hn::Sub(hi, lo), lo);
}

void drawAll(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x, float* y,
             float* z)
{
    const hn::ScalableTag<float> df;
    using V = hn::Vec<decltype(df)>;
    const std::size_t lanes = hn::Lanes(df);
    const V zero = hn::Zero(df), one = hn::Set(df, 1.0f);
    const float inverseM = tables.phase ? 1.0f / float(tables.m) : 1.0f;
    HWY_ALIGN float sx[HWY_MAX_BYTES / sizeof(float)], sy[HWY_MAX_BYTES / sizeof(float)], sz[HWY_MAX_BYTES / sizeof(float)];
    for (std::size_t k = 0; k < count; k += lanes) {
        const std::uint64_t index = first + k;
        const V r = fromTable(df, tables.radius, tables.size, uniforms(df, seed, index, 0));
        const V t = fromTable(df, tables.cosTheta, tables.size, uniforms(df, seed, index, 1));
        V phi;
        if (tables.phase) {
            // m phi = v + pi j with v distributed as cos^2.
            const V j = hn::Floor(hn::Mul(uniforms(df, seed, index, 3), hn::Set(df, float(2 * tables.m))));
            const V v = hn::Add(fromTable(df, tables.phase, tables.size, uniforms(df, seed, index, 2)),
                                hn::Set(df, float(tables.shift)));
            phi = hn::Mul(hn::MulAdd(j, hn::Set(df, std::numbers::pi_v<float>), v), hn::Set(df, inverseM));
        } else {
            phi = hn::Mul(uniforms(df, seed, index, 2), hn::Set(df, 2 * std::numbers::pi_v<float>));
        }
        const V s = hn::Mul(r, hn::Sqrt(hn::Max(zero, hn::NegMulAdd(t, t, one))));
        const V px = hn::Mul(s, hn::Cos(df, phi)), py = hn::Mul(s, hn::Sin(df, phi)), pz = hn::Mul(r, t);
        if (k + lanes <= count) {
            hn::StoreU(px, df, x + k), hn::StoreU(py, df, y + k), hn::StoreU(pz, df, z + k);
        } else {
            hn::Store(px, df, sx), hn::Store(py, df, sy), hn::Store(pz, df, sz);
            std::copy_n(sx, count - k, x + k), std::copy_n(sy, count - k, y + k), std::copy_n(sz, count - k, z + k);
        }
    }
}

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hydrogen {

HWY_EXPORT(drawAll);

void drawFromTables(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x,
                    float* y, float* z)
{
    HWY_DYNAMIC_DISPATCH(drawAll)(tables, seed, first, count, x, y, z);
}

} // namespace hydrogen
#endif
