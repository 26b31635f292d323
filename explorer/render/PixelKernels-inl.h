// Pixels packed on the vector unit as Pixels.h packs them: each channel
// clamped to 0 .. 255 and rounded, half up unless a picture asks for its
// halves to go to the even neighbour. Included by each translation unit
// that runs Highway's foreach_target.
#if defined(EXPLORER_RENDER_PIXEL_KERNELS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef EXPLORER_RENDER_PIXEL_KERNELS_INL_H_
#undef EXPLORER_RENDER_PIXEL_KERNELS_INL_H_
#else
#define EXPLORER_RENDER_PIXEL_KERNELS_INL_H_
#endif

#include "explorer/render/Pixels.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace explorer {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <Rounding kRounding, class V, class D = hn::DFromV<V>>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> channelBits(V v)
{
    const D df;
    const V clamped = hn::Min(hn::Max(v, hn::Zero(df)), hn::Set(df, 255.0f));
    if constexpr (kRounding == Rounding::HalfEven)
        return hn::BitCast(hn::RebindToUnsigned<D>(), hn::NearestInt(clamped));
    return hn::BitCast(hn::RebindToUnsigned<D>(), hn::ConvertTo(hn::RebindToSigned<D>(), hn::Add(clamped, hn::Set(df, 0.5f))));
}

// 0xffRRGGBB.
template <Rounding kRounding = Rounding::HalfUp, class V, class D = hn::DFromV<V>>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> packPixels(V r, V g, V b)
{
    return hn::Or(hn::Set(hn::RebindToUnsigned<D>(), 0xff000000u),
                  hn::Or(hn::ShiftLeft<16>(channelBits<kRounding>(r)),
                         hn::Or(hn::ShiftLeft<8>(channelBits<kRounding>(g)), channelBits<kRounding>(b))));
}

} // namespace HWY_NAMESPACE
} // namespace explorer
HWY_AFTER_NAMESPACE();

#endif
