#include "explorer/render/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace explorer {

#if defined(__GLIBC__)
namespace {
constexpr int kLargestFromHeap = 32 * 1024 * 1024;
constexpr int kKeptFreed = 512 * 1024 * 1024;
} // namespace

void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptFreed);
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
