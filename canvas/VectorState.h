#pragma once

// Qt's drawing code runs wide (256-bit) vector instructions and may leave the
// upper halves of the vector registers dirty; on many x86 processors every
// later legacy SSE instruction then pays for it. settleVectorUnit() clears
// that state before a long scalar loop; elsewhere it does nothing.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] inline void clearUpperVectorHalves()
{
    __builtin_ia32_vzeroupper();
}

inline void settleVectorUnit()
{
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorHalves();
}
#else
inline void settleVectorUnit() { }
#endif
