// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "BatchEvaluation.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "BatchEvaluation.h"

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

enum class Output { Value, Density };

template <class D, class V = hn::Vec<D>>
HWY_INLINE void kernel(D d, const WaveFunction& psi, V x, V y, V z, V& outRe, V& outIm)
{
    const State& s = psi.state();
    const V r2 = hn::MulAdd(x, x, hn::MulAdd(y, y, hn::Mul(z, z)));
    const V r = hn::Sqrt(r2);
    V value = hn::Mul(hn::Set(d, psi.constant()), hn::Exp(d, hn::Mul(r, hn::Set(d, -1.0 / s.n))));

    if (psi.laguerreDegree() > 0) {
        const V rho = hn::Mul(r, hn::Set(d, 2.0 / s.n));
        V previous = hn::Set(d, 1.0);
        V current = hn::Sub(hn::Set(d, psi.firstLaguerre()), rho);
        for (const WaveFunction::LaguerreStep& step : psi.laguerreSteps()) {
            const V factor = hn::NegMulAdd(hn::Set(d, step.q), rho, hn::Set(d, step.p));
            const V next = hn::NegMulAdd(hn::Set(d, step.s), previous, hn::Mul(factor, current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    if (psi.legendreDegree() > 0) {
        V previous = hn::Set(d, 1.0);
        V current = hn::Mul(hn::Set(d, psi.firstLegendre()), z);
        for (const WaveFunction::LegendreStep& step : psi.legendreSteps()) {
            const V next = hn::NegMulAdd(hn::Mul(hn::Set(d, step.b), r2), previous,
                                         hn::Mul(hn::Mul(hn::Set(d, step.a), z), current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    // (x + iy)^|m|, or its conjugate, by repeated squaring
    V wr = hn::Set(d, 1.0), wi = hn::Zero(d);
    V pr = x, pi = psi.azimuth() == WaveFunction::Azimuth::Conjugate ? hn::Neg(y) : y;
    for (int e = psi.absM(); e > 0; e >>= 1) {
        if (e & 1) {
            const V nr = hn::NegMulAdd(wi, pi, hn::Mul(wr, pr));
            wi = hn::MulAdd(wr, pi, hn::Mul(wi, pr));
            wr = nr;
        }
        if (e > 1) {
            const V sr = hn::NegMulAdd(pi, pi, hn::Mul(pr, pr));
            pi = hn::Mul(hn::Add(pr, pr), pi);
            pr = sr;
        }
    }
    switch (psi.azimuth()) {
    case WaveFunction::Azimuth::RealPart:
        outRe = hn::Mul(value, wr);
        outIm = hn::Zero(d);
        break;
    case WaveFunction::Azimuth::ImaginaryPart:
        outRe = hn::Mul(value, wi);
        outIm = hn::Zero(d);
        break;
    default:
        outRe = hn::Mul(value, wr);
        outIm = hn::Mul(value, wi);
        break;
    }
}

template <Output kOutput>
HWY_INLINE void evaluateAll(const WaveFunction& psi, const double* HWY_RESTRICT x, const double* HWY_RESTRICT y,
                            const double* HWY_RESTRICT z, std::size_t count, double* HWY_RESTRICT re,
                            double* HWY_RESTRICT im)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    const auto store = [&](V a, V b, double* toRe, double* toIm, std::size_t k) {
        if constexpr (kOutput == Output::Density) {
            hn::StoreU(hn::MulAdd(a, a, hn::Mul(b, b)), d, toRe + k);
        } else {
            hn::StoreU(a, d, toRe + k);
            if (toIm)
                hn::StoreU(b, d, toIm + k);
        }
    };
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes) {
        V a, b;
        kernel(d, psi, hn::LoadU(d, x + k), hn::LoadU(d, y + k), hn::LoadU(d, z + k), a, b);
        store(a, b, re, im, k);
    }
    if (k == count)
        return;
    // The last few points, through a vector's worth of scratch.
    HWY_ALIGN double px[HWY_MAX_BYTES / sizeof(double)] = {}, py[HWY_MAX_BYTES / sizeof(double)] = {},
                     pz[HWY_MAX_BYTES / sizeof(double)] = {}, pre[HWY_MAX_BYTES / sizeof(double)],
                     pim[HWY_MAX_BYTES / sizeof(double)];
    const std::size_t rest = count - k;
    std::copy(x + k, x + count, px);
    std::copy(y + k, y + count, py);
    std::copy(z + k, z + count, pz);
    V a, b;
    kernel(d, psi, hn::Load(d, px), hn::Load(d, py), hn::Load(d, pz), a, b);
    store(a, b, pre, pim, 0);
    std::copy(pre, pre + rest, re + k);
    if (kOutput == Output::Value && im)
        std::copy(pim, pim + rest, im + k);
}

void evaluateValues(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                    double* re, double* im)
{
    evaluateAll<Output::Value>(psi, x, y, z, count, re, im);
}

void evaluateDensities(const WaveFunction& psi, const double* x, const double* y, const double* z,
                       std::size_t count, double* density)
{
    evaluateAll<Output::Density>(psi, x, y, z, count, density, nullptr);
}

const char* targetName()
{
    return hwy::TargetName(HWY_TARGET);
}

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hydrogen {

HWY_EXPORT(evaluateValues);
HWY_EXPORT(evaluateDensities);
HWY_EXPORT(targetName);

void evaluate(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
              double* re, double* im)
{
    HWY_DYNAMIC_DISPATCH(evaluateValues)(psi, x, y, z, count, re, im);
}

void evaluateDensity(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                     double* density)
{
    HWY_DYNAMIC_DISPATCH(evaluateDensities)(psi, x, y, z, count, density);
}

const char* vectorTargetName()
{
    return HWY_DYNAMIC_DISPATCH(targetName)();
}

} // namespace hydrogen
#endif
