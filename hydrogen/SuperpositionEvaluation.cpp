// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hydrogen/SuperpositionEvaluation.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/aligned_allocator.h>
#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "hydrogen/SuperpositionEvaluation.h"

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// One vector of points: Psi into re and im. scratch holds a vector for each
// level, (n, l), (l, |m|) and power of x + iy.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void fieldKernel(D d, const SuperpositionField& field, const std::vector<std::complex<double>>& factors,
                            V x, V y, V z, double* HWY_RESTRICT scratch, V& outRe, V& outIm)
{
    const std::size_t lanes = hn::Lanes(d);
    const V inverse = hn::Set(d, 1.0 / field.lengthUnit());
    x = hn::Mul(x, inverse);
    y = hn::Mul(y, inverse);
    z = hn::Mul(z, inverse);
    const V r2 = hn::MulAdd(x, x, hn::MulAdd(y, y, hn::Mul(z, z)));
    const V r = hn::Sqrt(r2);
    double* exps = scratch;
    double* radial = exps + field.levels().size() * lanes;
    double* polar = radial + field.radials().size() * lanes;
    double* powers = polar + field.polars().size() * lanes; // re, im of each power
    for (std::size_t k = 0; k < field.levels().size(); ++k)
        hn::Store(hn::Exp(d, hn::Mul(r, hn::Set(d, -1.0 / field.levels()[k]))), d, exps + k * lanes);
    for (std::size_t k = 0; k < field.radials().size(); ++k) {
        const WaveFunction& psi = field.radials()[k];
        const int n = psi.state().n;
        const std::size_t level = std::size_t(std::find(field.levels().begin(), field.levels().end(), n) - field.levels().begin());
        V value = hn::Load(d, exps + level * lanes);
        if (psi.laguerreDegree() > 0) {
            const V rho = hn::Mul(r, hn::Set(d, 2.0 / n));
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
        hn::Store(value, d, radial + k * lanes);
    }
    for (std::size_t k = 0; k < field.polars().size(); ++k) {
        const WaveFunction& psi = field.polars()[k];
        V value = hn::Set(d, 1.0);
        if (psi.legendreDegree() > 0) {
            V previous = value;
            V current = hn::Mul(hn::Set(d, psi.firstLegendre()), z);
            for (const WaveFunction::LegendreStep& step : psi.legendreSteps()) {
                const V next = hn::NegMulAdd(hn::Mul(hn::Set(d, step.b), r2), previous, hn::Mul(hn::Mul(hn::Set(d, step.a), z), current));
                previous = current;
                current = next;
            }
            value = current;
        }
        hn::Store(value, d, polar + k * lanes);
    }
    V pr = hn::Set(d, 1.0), pi = hn::Zero(d);
    for (int m = 0; m <= field.largestM(); ++m) {
        hn::Store(pr, d, powers + std::size_t(2 * m) * lanes);
        hn::Store(pi, d, powers + std::size_t(2 * m + 1) * lanes);
        const V nr = hn::NegMulAdd(pi, y, hn::Mul(pr, x));
        pi = hn::MulAdd(pr, y, hn::Mul(pi, x));
        pr = nr;
    }
    V re = hn::Zero(d), im = hn::Zero(d);
    for (std::size_t k = 0; k < field.parts().size(); ++k) {
        const SuperpositionField::Part& part = field.parts()[k];
        const V value = hn::Mul(hn::Load(d, radial + std::size_t(part.radial) * lanes), hn::Load(d, polar + std::size_t(part.polar) * lanes));
        const std::size_t m = std::size_t(part.m < 0 ? -part.m : part.m);
        const V wr = hn::Load(d, powers + 2 * m * lanes);
        V wi = hn::Load(d, powers + (2 * m + 1) * lanes);
        if (part.m < 0)
            wi = hn::Neg(wi);
        // (f_re + i f_im) (w_re + i w_im) value
        const V fr = hn::Set(d, factors[k].real()), fi = hn::Set(d, factors[k].imag());
        const V cr = hn::Mul(value, hn::NegMulAdd(fi, wi, hn::Mul(fr, wr)));
        const V ci = hn::Mul(value, hn::MulAdd(fr, wi, hn::Mul(fi, wr)));
        re = hn::Add(re, cr);
        im = hn::Add(im, ci);
    }
    outRe = re;
    outIm = im;
}

void EvaluateSuperposition(const SuperpositionField& field, double timeFs, const double* x, const double* y,
                           const double* z, std::size_t count, double* re, double* im, bool globalPhase)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    const auto factors = field.factorsAt(timeFs, globalPhase);
    const std::size_t slots = field.levels().size() + field.radials().size() + field.polars().size()
        + 2 * std::size_t(field.largestM() + 1);
    auto scratch = hwy::AllocateAligned<double>(slots * lanes);
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes) {
        V a, b;
        fieldKernel(d, field, factors, hn::LoadU(d, x + k), hn::LoadU(d, y + k), hn::LoadU(d, z + k), scratch.get(), a, b);
        hn::StoreU(a, d, re + k);
        hn::StoreU(b, d, im + k);
    }
    if (k == count)
        return;
    constexpr std::size_t kMax = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double px[kMax] = {}, py[kMax] = {}, pz[kMax] = {}, pre[kMax], pim[kMax];
    std::copy(x + k, x + count, px);
    std::copy(y + k, y + count, py);
    std::copy(z + k, z + count, pz);
    V a, b;
    fieldKernel(d, field, factors, hn::Load(d, px), hn::Load(d, py), hn::Load(d, pz), scratch.get(), a, b);
    hn::Store(a, d, pre);
    hn::Store(b, d, pim);
    std::copy(pre, pre + (count - k), re + k);
    std::copy(pim, pim + (count - k), im + k);
}

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hydrogen {

HWY_EXPORT(EvaluateSuperposition);

void CallEvaluateSuperposition(const SuperpositionField& field, double timeFs, const double* x, const double* y,
                               const double* z, std::size_t count, double* re, double* im, bool globalPhase)
{
    HWY_DYNAMIC_DISPATCH(EvaluateSuperposition)(field, timeFs, x, y, z, count, re, im, globalPhase);
}

} // namespace hydrogen
#endif
