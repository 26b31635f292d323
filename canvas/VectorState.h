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

// Marks a hot loop's function to be built twice, for AVX2 and for baseline
// x86-64, with the processor choosing at run time; elsewhere it is built once.
// A ThreadSanitizer build takes the baseline alone: the choosing runs before
// the sanitizer has started, and would crash in its hooks.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define HWF_WITH_AVX2_CLONE [[gnu::target_clones("avx2", "default")]]
#else
#define HWF_WITH_AVX2_CLONE
#endif
