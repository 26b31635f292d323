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

#include "WaveFunction.h"

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// psi in coordinates scaled by 2/n, where r is rho:
//   psi = sign exp(ln|C'| - rho/2) L(rho) Q(z', rho^2) W(x', y').
// One routine for both precisions.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void psiKernel(D d, const WaveFunction& psi, V x, V y, V z, V& outRe, V& outIm)
{
    using T = hn::TFromD<D>;
    const V scale = hn::Set(d, T(2.0 / psi.state().n));
    x = hn::Mul(x, scale);
    y = hn::Mul(y, scale);
    z = hn::Mul(z, scale);
    const V r2 = hn::MulAdd(x, x, hn::MulAdd(y, y, hn::Mul(z, z)));
    const V rho = hn::Sqrt(r2);
    V value = hn::Exp(d, hn::MulAdd(rho, hn::Set(d, T(-0.5)), hn::Set(d, T(psi.logScaledConstant()))));
    if (psi.scaledConstantSign() < 0)
        value = hn::Neg(value);

    if (psi.laguerreDegree() > 0) {
        V previous = hn::Set(d, T(1));
        V current = hn::Sub(hn::Set(d, T(psi.firstLaguerre())), rho);
        for (const WaveFunction::LaguerreStep& step : psi.laguerreSteps()) {
            const V factor = hn::NegMulAdd(hn::Set(d, T(step.q)), rho, hn::Set(d, T(step.p)));
            const V next = hn::NegMulAdd(hn::Set(d, T(step.s)), previous, hn::Mul(factor, current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    if (psi.legendreDegree() > 0) {
        V previous = hn::Set(d, T(1));
        V current = hn::Mul(hn::Set(d, T(psi.firstLegendre())), z);
        for (const WaveFunction::LegendreStep& step : psi.legendreSteps()) {
            const V next = hn::NegMulAdd(hn::Mul(hn::Set(d, T(step.b)), r2), previous,
                                         hn::Mul(hn::Mul(hn::Set(d, T(step.a)), z), current));
            previous = current;
            current = next;
        }
        value = hn::Mul(value, current);
    }
    // (x + iy)^|m|, or its conjugate, by repeated squaring
    V wr = hn::Set(d, T(1)), wi = hn::Zero(d);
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

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#endif
