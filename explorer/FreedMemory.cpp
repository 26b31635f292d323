#include "FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace explorer {

#if defined(__GLIBC__)
namespace {
constexpr int kUsualThreshold = 128 * 1024; // the allocator's own starting values
constexpr int kLargestFromHeap = 32 * 1024 * 1024; // the most it takes from the heap
constexpr int kKeptFreed = 512 * 1024 * 1024;
} // namespace

void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptFreed);
}

void giveBackFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kUsualThreshold);
    mallopt(M_TRIM_THRESHOLD, kUsualThreshold);
    malloc_trim(0);
}
#else
void keepFreedMemory() {}
void giveBackFreedMemory() {}
#endif

} // namespace explorer
