// psi on the vector unit, for every vector target: included by each
// translation unit that runs Highway's foreach_target, so that ray marching
// and the batch evaluation share one kernel.
#if defined(HYDROGEN_PSI_KERNEL_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HYDROGEN_PSI_KERNEL_INL_H_
#undef HYDROGEN_PSI_KERNEL_INL_H_
#else
#define HYDROGEN_PSI_KERNEL_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "hydrogen/WaveFunction.h"

#include <memory>
#include <type_traits>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Single precision holds psi's factors up to this n; above it they over-
// and underflow, and single-precision lanes are evaluated in double.
inline constexpr int kSingleMaxN = 12;

// psi's constants in the vector unit's precision, each set in a vector once
// for many evaluations.
template <class D>
struct PsiConstants {
    using T = hn::TFromD<D>;
    using V = hn::Vec<D>;
    static constexpr int kMaxSteps = kMaxN; // more than the recurrences ever take
    V scale, logConstant;
    bool negative;
    int laguerreSteps, legendreSteps, absM;
    WaveFunction::Azimuth azimuth;
    V firstLaguerre, firstLegendre;
    V laguerreP[kMaxSteps], laguerreQ[kMaxSteps], laguerreS[kMaxSteps];
    V legendreA[kMaxSteps], legendreB[kMaxSteps];
    // For single precision above kSingleMaxN: the constants in double.
    std::shared_ptr<const PsiConstants<hn::ScalableTag<double>>> wide;

    PsiConstants(D d, const WaveFunction& psi)
        : scale(hn::Set(d, T(2.0 / psi.state().n)))
        , logConstant(hn::Set(d, T(psi.logScaledConstant())))
        , negative(psi.scaledConstantSign() < 0)
        , laguerreSteps(psi.laguerreDegree() > 0 ? int(psi.laguerreSteps().size()) : -1)
        , legendreSteps(psi.legendreDegree() > 0 ? int(psi.legendreSteps().size()) : -1)
        , absM(psi.absM())
        , azimuth(psi.azimuth())
        , firstLaguerre(hn::Set(d, T(psi.firstLaguerre())))
        , firstLegendre(hn::Set(d, T(psi.firstLegendre())))
    {
        for (int k = 0; k < laguerreSteps; ++k) {
            const WaveFunction::LaguerreStep& step = psi.laguerreSteps()[std::size_t(k)];
            laguerreP[k] = hn::Set(d, T(step.p)), laguerreQ[k] = hn::Set(d, T(step.q)), laguerreS[k] = hn::Set(d, T(step.s));
        }
        for (int k = 0; k < legendreSteps; ++k) {
            const WaveFunction::LegendreStep& step = psi.legendreSteps()[std::size_t(k)];
            legendreA[k] = hn::Set(d, T(step.a)), legendreB[k] = hn::Set(d, T(step.b));
        }
        if constexpr (std::is_same_v<T, float>)
            if (psi.state().n > kSingleMaxN)
                wide = std::make_shared<const PsiConstants<hn::ScalableTag<double>>>(hn::ScalableTag<double>(), psi);
    }
};

template <class D, class V = hn::Vec<D>>
HWY_INLINE void psiKernel(D d, const PsiConstants<D>& psi, V x, V y, V z, V& outRe, V& outIm);

// Single-precision lanes through the double kernel, a double vector at a
// time.
template <class D, class V = hn::Vec<D>>
HWY_NOINLINE void widePsiKernel(D d, const PsiConstants<hn::ScalableTag<double>>& wide, V x, V y, V z, V& outRe, V& outIm)
{
    constexpr std::size_t kMax = HWY_MAX_BYTES / sizeof(float);
    HWY_ALIGN float f[5][kMax];
    HWY_ALIGN double w[5][kMax];
    hn::Store(x, d, f[0]), hn::Store(y, d, f[1]), hn::Store(z, d, f[2]);
    const std::size_t lanes = hn::Lanes(d);
    for (int c = 0; c < 3; ++c)
        for (std::size_t k = 0; k < lanes; ++k)
            w[c][k] = f[c][k];
    const hn::ScalableTag<double> dd;
    for (std::size_t k = 0; k < lanes; k += hn::Lanes(dd)) {
        hn::Vec<decltype(dd)> re, im;
        psiKernel(dd, wide, hn::Load(dd, w[0] + k), hn::Load(dd, w[1] + k), hn::Load(dd, w[2] + k), re, im);
        hn::Store(re, dd, w[3] + k), hn::Store(im, dd, w[4] + k);
    }
    for (int c = 3; c < 5; ++c)
        for (std::size_t k = 0; k < lanes; ++k)
            f[c][k] = float(w[c][k]);
    outRe = hn::Load(d, f[3]);
    outIm = hn::Load(d, f[4]);
}

// L_{n-l-1}^{2l+1}(rho) by its recurrence, the coefficients from psi.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V laguerreKernel(D d, const WaveFunction& psi, V rho)
{
    using T = hn::TFromD<D>;
    if (psi.laguerreDegree() == 0)
        return hn::Set(d, T(1));
    V previous = hn::Set(d, T(1));
    V current = hn::Sub(hn::Set(d, T(psi.firstLaguerre())), rho);
    for (const WaveFunction::LaguerreStep& step : psi.laguerreSteps()) {
        const V factor = hn::NegMulAdd(hn::Set(d, T(step.q)), rho, hn::Set(d, T(step.p)));
        const V next = hn::NegMulAdd(hn::Set(d, T(step.s)), previous, hn::Mul(factor, current));
        previous = current;
        current = next;
    }
    return current;
}

// The Legendre part Q(z, r^2) of psi's solid harmonic.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V legendreKernel(D d, const WaveFunction& psi, V z, V r2)
{
    using T = hn::TFromD<D>;
    if (psi.legendreDegree() == 0)
        return hn::Set(d, T(1));
    V previous = hn::Set(d, T(1));
    V current = hn::Mul(hn::Set(d, T(psi.firstLegendre())), z);
    for (const WaveFunction::LegendreStep& step : psi.legendreSteps()) {
        const V next = hn::NegMulAdd(hn::Mul(hn::Set(d, T(step.b)), r2), previous, hn::Mul(hn::Mul(hn::Set(d, T(step.a)), z), current));
        previous = current;
        current = next;
    }
    return current;
}

// psi in coordinates scaled by 2/n, where r is rho:
//   psi = sign exp(ln|C'| - rho/2) L(rho) Q(z', rho^2) W(x', y').
// One routine for both precisions.
template <class D, class V>
HWY_INLINE void psiKernel(D d, const PsiConstants<D>& psi, V x, V y, V z, V& outRe, V& outIm)
{
    using T = hn::TFromD<D>;
    if constexpr (std::is_same_v<T, float>)
        if (psi.wide) {
            widePsiKernel(d, *psi.wide, x, y, z, outRe, outIm);
            return;
        }
    x = hn::Mul(x, psi.scale);
    y = hn::Mul(y, psi.scale);
    z = hn::Mul(z, psi.scale);
    const V r2 = hn::MulAdd(x, x, hn::MulAdd(y, y, hn::Mul(z, z)));
    const V rho = hn::Sqrt(r2);
    V value = hn::Exp(d, hn::MulAdd(rho, hn::Set(d, T(-0.5)), psi.logConstant));
    if (psi.negative)
        value = hn::Neg(value);

    if (psi.laguerreSteps >= 0) {
        V previous = hn::Set(d, T(1));
        V current = hn::Sub(psi.firstLaguerre, rho);
        for (int k = 0; k < psi.laguerreSteps; ++k) {
            const V factor = hn::NegMulAdd(psi.laguerreQ[k], rho, psi.laguerreP[k]);
            const V next = hn::NegMulAdd(psi.laguerreS[k], previous, hn::Mul(factor, current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    if (psi.legendreSteps >= 0) {
        V previous = hn::Set(d, T(1));
        V current = hn::Mul(psi.firstLegendre, z);
        for (int k = 0; k < psi.legendreSteps; ++k) {
            const V next = hn::NegMulAdd(hn::Mul(psi.legendreB[k], r2), previous, hn::Mul(hn::Mul(psi.legendreA[k], z), current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    // (x + iy)^|m|, or its conjugate, by repeated squaring
    V wr = hn::Set(d, T(1)), wi = hn::Zero(d);
    V pr = x, pi = psi.azimuth == WaveFunction::Azimuth::Conjugate ? hn::Neg(y) : y;
    for (int e = psi.absM; e > 0; e >>= 1) {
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
    switch (psi.azimuth) {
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

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#endif
