#include "explorer/render/FreedMemory.h"

// A standard header first: it is what defines __GLIBC__, without which the
// allocator would go untuned.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace explorer {

#if defined(__GLIBC__)
namespace {
constexpr int kLargestFromHeap = 32 * 1024 * 1024;
constexpr int kKeptFreed = 512 * 1024 * 1024;
// The main thread's heap and one that the workers share: a heap of each
// worker's own keeps what it once held after the explorer closes.
constexpr int kHeaps = 2;
} // namespace

void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptFreed);
    mallopt(M_ARENA_MAX, kHeaps);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}
#else
void keepFreedMemory() {}
void releaseFreedMemory() {}
#endif

} // namespace explorer
