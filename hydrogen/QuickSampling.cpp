// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hydrogen/QuickSampling.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "hydrogen/QuickSampling.h"

#include <algorithm>
#include <cstring>
#include <numbers>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The sampler's 32-bit hash of (seed, index, stream) for a vector of
// consecutive indices, cut to uniform floats in [0, 1) with 24 bits.
template <class DF>
HWY_INLINE hn::Vec<DF> uniforms(DF df, std::uint64_t seed, std::uint64_t index, std::uint64_t stream)
{
    const hn::RebindToUnsigned<DF> du;
    const hn::RebindToSigned<DF> di;
    const std::uint32_t counter = std::uint32_t(index) * 4u + std::uint32_t(stream);
    auto z = hn::Xor(hn::Add(hn::Set(du, counter), hn::ShiftLeft<2>(hn::Iota(du, 0))), hn::Set(du, seedMix(seed)));
    z = hn::Xor(z, hn::ShiftRight<16>(z));
    z = hn::Mul(z, hn::Set(du, kHashFirst));
    z = hn::Xor(z, hn::ShiftRight<15>(z));
    z = hn::Mul(z, hn::Set(du, kHashSecond));
    z = hn::Xor(z, hn::ShiftRight<16>(z));
    return hn::Mul(hn::ConvertTo(df, hn::BitCast(di, hn::ShiftRight<8>(z))), hn::Set(df, 0x1.0p-24f));
}

// The straight line between a table's neighbours at u in [0, 1): both
// neighbours in one 64-bit load a lane, which beats the vector unit's
// gathers on some processors.
template <class DF>
HWY_INLINE hn::Vec<DF> fromTable(DF df, const float* table, int size, hn::Vec<DF> u)
{
    const hn::RebindToSigned<DF> di;
    const auto at = hn::Mul(u, hn::Set(df, float(size - 1)));
    const auto k = hn::Min(hn::ConvertTo(di, at), hn::Set(di, size - 2));
    const auto share = hn::Sub(at, hn::ConvertTo(df, k));
    HWY_ALIGN std::int32_t entry[HWY_MAX_BYTES / sizeof(float)];
    HWY_ALIGN float pairs[2 * HWY_MAX_BYTES / sizeof(float)];
    hn::Store(k, di, entry);
    for (std::size_t i = 0; i < hn::Lanes(df); ++i)
        std::memcpy(pairs + 2 * i, table + entry[i], 2 * sizeof(float));
    hn::Vec<DF> lo, hi;
    hn::LoadInterleaved2(df, pairs, lo, hi);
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

void DrawFromTables(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x, float* y,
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

HWY_EXPORT(DrawFromTables);

void CallDrawFromTables(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x,
                    float* y, float* z, const PhaseOfPsi* phase, float* cosPhase, float* sinPhase)
{
    HWY_DYNAMIC_DISPATCH(DrawFromTables)(tables, seed, first, count, x, y, z, phase, cosPhase, sinPhase);
}

} // namespace hydrogen
#endif
