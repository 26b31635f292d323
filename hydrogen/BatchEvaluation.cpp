// Built once for every vector unit the compiler can target; the processor
// picks the widest it has at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hydrogen/BatchEvaluation.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/PsiKernel-inl.h"

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace hydrogen {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

enum class Output { Value, Density };

template <Output kOutput, class T>
HWY_INLINE void evaluateAll(const WaveFunction& psi, const T* HWY_RESTRICT x, const T* HWY_RESTRICT y,
                            const T* HWY_RESTRICT z, std::size_t count, T* HWY_RESTRICT re, T* HWY_RESTRICT im)
{
    const hn::ScalableTag<T> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    const PsiConstants<hn::ScalableTag<T>> constants(d, psi);
    const auto store = [&](V a, V b, T* toRe, T* toIm, std::size_t k) {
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
        psiKernel(d, constants, hn::LoadU(d, x + k), hn::LoadU(d, y + k), hn::LoadU(d, z + k), a, b);
        store(a, b, re, im, k);
    }
    if (k == count)
        return;
    // The last few points, through a vector's worth of scratch.
    constexpr std::size_t kMax = HWY_MAX_BYTES / sizeof(T);
    HWY_ALIGN T px[kMax] = {}, py[kMax] = {}, pz[kMax] = {}, pre[kMax], pim[kMax];
    const std::size_t rest = count - k;
    std::copy(x + k, x + count, px);
    std::copy(y + k, y + count, py);
    std::copy(z + k, z + count, pz);
    V a, b;
    psiKernel(d, constants, hn::Load(d, px), hn::Load(d, py), hn::Load(d, pz), a, b);
    store(a, b, pre, pim, 0);
    std::copy(pre, pre + rest, re + k);
    if (kOutput == Output::Value && im)
        std::copy(pim, pim + rest, im + k);
}

// R_nl(r) = exp(ln N - rho/2) rho^l L(rho).
template <class D, class V = hn::Vec<D>>
HWY_INLINE V radialKernel(D d, const WaveFunction& psi, V r)
{
    const V rho = hn::Mul(r, hn::Set(d, 2.0 / psi.state().n));
    V value = hn::Exp(d, hn::MulAdd(rho, hn::Set(d, -0.5), hn::Set(d, psi.logRadialConstant())));
    V power = rho;
    for (int e = psi.state().l; e > 0; e >>= 1) {
        if (e & 1)
            value = hn::Mul(value, power);
        if (e > 1)
            power = hn::Mul(power, power);
    }
    return hn::Mul(value, laguerreKernel(d, psi, rho));
}

void EvaluatePsi(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                    double* re, double* im)
{
    evaluateAll<Output::Value>(psi, x, y, z, count, re, im);
}

void EvaluateDensity(const WaveFunction& psi, const double* x, const double* y, const double* z,
                       std::size_t count, double* density)
{
    evaluateAll<Output::Density, double>(psi, x, y, z, count, density, nullptr);
}

void EvaluatePsiSingle(const WaveFunction& psi, const float* x, const float* y, const float* z, std::size_t count,
                    float* re, float* im)
{
    evaluateAll<Output::Value>(psi, x, y, z, count, re, im);
}

void EvaluateRadial(const WaveFunction& psi, const double* r, std::size_t count, double* out)
{
    const hn::ScalableTag<double> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes)
        hn::StoreU(radialKernel(d, psi, hn::LoadU(d, r + k)), d, out + k);
    if (k == count)
        return;
    constexpr std::size_t kMax = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double pr[kMax] = {}, po[kMax];
    std::copy(r + k, r + count, pr);
    hn::Store(radialKernel(d, psi, hn::Load(d, pr)), d, po);
    std::copy(po, po + (count - k), out + k);
}

const char* VectorTargetName()
{
    return hwy::TargetName(HWY_TARGET);
}

} // namespace HWY_NAMESPACE
} // namespace hydrogen
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hydrogen {

HWY_EXPORT(EvaluatePsi);
HWY_EXPORT(EvaluateDensity);
HWY_EXPORT(EvaluatePsiSingle);
HWY_EXPORT(EvaluateRadial);
HWY_EXPORT(VectorTargetName);

void CallEvaluatePsi(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
              double* re, double* im)
{
    HWY_DYNAMIC_DISPATCH(EvaluatePsi)(psi, x, y, z, count, re, im);
}

void CallEvaluateDensity(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                     double* density)
{
    HWY_DYNAMIC_DISPATCH(EvaluateDensity)(psi, x, y, z, count, density);
}

void CallEvaluatePsiSingle(const WaveFunction& psi, const float* x, const float* y, const float* z, std::size_t count, float* re,
              float* im)
{
    HWY_DYNAMIC_DISPATCH(EvaluatePsiSingle)(psi, x, y, z, count, re, im);
}

void CallEvaluateRadial(const WaveFunction& psi, const double* r, std::size_t count, double* radial)
{
    HWY_DYNAMIC_DISPATCH(EvaluateRadial)(psi, r, count, radial);
}

const char* CallVectorTargetName()
{
    return HWY_DYNAMIC_DISPATCH(VectorTargetName)();
}

} // namespace hydrogen
#endif
