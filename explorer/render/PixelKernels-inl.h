// Pixels packed on the vector unit as the scalar pictures pack them: each
// channel clamped to 0 .. 255 and rounded half up. Included by each
// translation unit that runs Highway's foreach_target.
#if defined(EXPLORER_PIXEL_PACKING_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef EXPLORER_PIXEL_PACKING_INL_H_
#undef EXPLORER_PIXEL_PACKING_INL_H_
#else
#define EXPLORER_PIXEL_PACKING_INL_H_
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace explorer {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class V, class D = hn::DFromV<V>>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> channelBits(V v)
{
    const D df;
    const V level = hn::Add(hn::Min(hn::Max(v, hn::Zero(df)), hn::Set(df, 255.0f)), hn::Set(df, 0.5f));
    return hn::BitCast(hn::RebindToUnsigned<D>(), hn::ConvertTo(hn::RebindToSigned<D>(), level));
}

// 0x00RRGGBB.
template <class V>
HWY_INLINE auto rgbBits(V r, V g, V b)
{
    return hn::Or(hn::ShiftLeft<16>(channelBits(r)), hn::Or(hn::ShiftLeft<8>(channelBits(g)), channelBits(b)));
}

} // namespace HWY_NAMESPACE
} // namespace explorer
HWY_AFTER_NAMESPACE();

#endif
