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

// The straight line between a table's neighbours at u in [0, 1): both
// neighbours fetched in one 64-bit load a lane where the vector unit has
// 64-bit gathers.
template <class DF>
HWY_INLINE hn::Vec<DF> fromTable(DF df, const float* table, int size, hn::Vec<DF> u)
{
    const hn::RebindToSigned<DF> di;
    const auto at = hn::Mul(u, hn::Set(df, float(size - 1)));
    const auto k = hn::Min(hn::ConvertTo(di, at), hn::Set(di, size - 2));
    const auto share = hn::Sub(at, hn::ConvertTo(df, k));
#if HWY_TARGET == HWY_SCALAR
    const auto lo = hn::GatherIndex(df, table, k);
    const auto hi = hn::GatherIndex(df, table + 1, k);
#else
    const hn::Repartition<std::int64_t, DF> d64;
    const hn::Half<decltype(di)> dh;
    const auto* pairs = reinterpret_cast<const std::int64_t*>(table);
    const auto low = hn::BitCast(df, hn::GatherOffset(d64, pairs, hn::ShiftLeft<2>(hn::PromoteTo(d64, hn::LowerHalf(dh, k)))));
    const auto high = hn::BitCast(df, hn::GatherOffset(d64, pairs, hn::ShiftLeft<2>(hn::PromoteTo(d64, hn::UpperHalf(dh, k)))));
    const auto lo = hn::ConcatEven(df, high, low);
    const auto hi = hn::ConcatOdd(df, high, low);
#endif
    return hn::MulAdd(share, hn::Sub(hi, lo), lo);
}

// sin and cos of 2 pi t, t in turns: a quarter turn taken off, then
// polynomials on the eighth of a turn either side of 0.
template <class DF>
HWY_INLINE void sinCosOfTurns(DF df, hn::Vec<DF> t, hn::Vec<DF>& sine, hn::Vec<DF>& cosine)
{
    const hn::RebindToSigned<DF> di;
    const auto quarters = hn::Round(hn::Mul(t, hn::Set(df, 4.0f)));
    const auto x = hn::Mul(hn::NegMulAdd(quarters, hn::Set(df, 0.25f), t), hn::Set(df, 2 * std::numbers::pi_v<float>));
    const auto x2 = hn::Mul(x, x);
    const auto s = hn::Mul(x, hn::MulAdd(x2, hn::MulAdd(x2, hn::MulAdd(x2, hn::MulAdd(x2, hn::Set(df, 1.0f / 362880), hn::Set(df, -1.0f / 5040)),
                                                                       hn::Set(df, 1.0f / 120)), hn::Set(df, -1.0f / 6)), hn::Set(df, 1.0f)));
    const auto c = hn::MulAdd(x2, hn::MulAdd(x2, hn::MulAdd(x2, hn::MulAdd(x2, hn::Set(df, 1.0f / 40320), hn::Set(df, -1.0f / 720)),
                                                            hn::Set(df, 1.0f / 24)), hn::Set(df, -0.5f)), hn::Set(df, 1.0f));
    // Quarter q: (sin, cos) of x + q pi / 2.
    const auto q = hn::ConvertTo(di, quarters);
    const auto odd = hn::RebindMask(df, hn::Eq(hn::And(q, hn::Set(di, 1)), hn::Set(di, 1)));
    const auto flipSine = hn::BitCast(df, hn::ShiftLeft<30>(hn::And(q, hn::Set(di, 2))));
    const auto flipCosine = hn::BitCast(df, hn::ShiftLeft<30>(hn::And(hn::Add(q, hn::Set(di, 1)), hn::Set(di, 2))));
    sine = hn::Xor(hn::IfThenElse(odd, c, s), flipSine);
    cosine = hn::Xor(hn::IfThenElse(odd, s, c), flipCosine);
}

void drawAll(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x, float* y,
             float* z, const PhaseOfPsi* phase, float* cosPhase, float* sinPhase)
{
    const hn::ScalableTag<float> df;
    using V = hn::Vec<decltype(df)>;
    const std::size_t lanes = hn::Lanes(df);
    const V zero = hn::Zero(df), one = hn::Set(df, 1.0f);
    const float inverseM = tables.phase ? 1.0f / float(tables.m) : 1.0f;
    HWY_ALIGN float scratch[5][HWY_MAX_BYTES / sizeof(float)];
    float* const targets[5] = { x, y, z, cosPhase, sinPhase };
    for (std::size_t k = 0; k < count; k += lanes) {
        const std::uint64_t index = first + k;
        const V r = fromTable(df, tables.radius, tables.size, uniforms(df, seed, index, 0));
        const V t = fromTable(df, tables.cosTheta, tables.size, uniforms(df, seed, index, 1));
        V turns, lobeSign = one;
        if (tables.phase) {
            // m phi = v + pi j with v distributed as cos^2: the real form's
            // cos(m phi), or sin(m phi) a quarter turn on, has the sign of
            // cos v times (-1)^j.
            const V j = hn::Floor(hn::Mul(uniforms(df, seed, index, 3), hn::Set(df, float(2 * tables.m))));
            const V lobe = fromTable(df, tables.phase, tables.size, uniforms(df, seed, index, 2));
            const V v = hn::Add(lobe, hn::Set(df, tables.shift));
            turns = hn::Mul(hn::MulAdd(j, hn::Set(df, 0.5f), v), hn::Set(df, inverseM));
            const hn::RebindToSigned<decltype(df)> di;
            const auto odd = hn::RebindMask(df, hn::Eq(hn::And(hn::ConvertTo(di, j), hn::Set(di, 1)), hn::Set(di, 1)));
            lobeSign = hn::IfThenElse(hn::Xor(odd, hn::Ge(lobe, hn::Set(df, 0.25f))), hn::Set(df, -1.0f), one);
        } else {
            turns = uniforms(df, seed, index, 2);
        }
        V sine, cosine;
        sinCosOfTurns(df, turns, sine, cosine);
        const V s = hn::Mul(r, hn::Sqrt(hn::Max(zero, hn::NegMulAdd(t, t, one))));
        V out[5] = { hn::Mul(s, cosine), hn::Mul(s, sine), hn::Mul(r, t), zero, zero };
        int outputs = 3;
        if (phase) {
            // psi's sign flips at every node below r and every cone below
            // cos theta.
            V sign = hn::Set(df, phase->sign);
            const V negative = hn::Set(df, -0.0f);
            for (int c = 0; c < phase->radialNodeCount; ++c)
                sign = hn::Xor(sign, hn::IfThenElseZero(hn::Gt(r, hn::Set(df, phase->radialNodes[c])), negative));
            for (int c = 0; c < phase->coneCount; ++c)
                sign = hn::Xor(sign, hn::IfThenElseZero(hn::Gt(t, hn::Set(df, phase->coneCosines[c])), negative));
            V along = one, across = zero;
            if (phase->real)
                along = lobeSign;
            else if (phase->turnsPerTurn != 0)
                sinCosOfTurns(df, hn::Mul(turns, hn::Set(df, float(phase->turnsPerTurn))), across, along);
            out[3] = hn::Mul(sign, along), out[4] = hn::Mul(sign, across);
            outputs = 5;
        }
        for (int c = 0; c < outputs; ++c) {
            if (k + lanes <= count)
                hn::StoreU(out[c], df, targets[c] + k);
            else
                hn::Store(out[c], df, scratch[c]), std::copy_n(scratch[c], count - k, targets[c] + k);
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
                    float* y, float* z, const PhaseOfPsi* phase, float* cosPhase, float* sinPhase)
{
    HWY_DYNAMIC_DISPATCH(drawAll)(tables, seed, first, count, x, y, z, phase, cosPhase, sinPhase);
}

} // namespace hydrogen
#endif
