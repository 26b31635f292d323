#include "canvas/BulkMemory.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define HWF_HAVE_MMAN 1
#endif

namespace {

// Two huge pages: the grid, its work space and eight pictures fit.
constexpr std::size_t kRegion = std::size_t(4) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kAlign = 64;

struct Region {
    char* begin = nullptr;
    std::size_t used = 0;
    std::size_t size = 0;

    Region()
    {
#ifdef HWF_HAVE_MMAN
        // Reserve one huge page more than needed, then keep the aligned part.
        const std::size_t reserved = kRegion + kHugePage;
        void* p = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return;
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
        if (aligned > start)
            munmap(p, aligned - start);
        const std::uintptr_t end = start + reserved;
        if (end > aligned + kRegion)
            munmap(reinterpret_cast<void*>(aligned + kRegion), end - (aligned + kRegion));
        begin = reinterpret_cast<char*>(aligned);
        size = kRegion;
#ifdef MADV_HUGEPAGE
        madvise(begin, size, MADV_HUGEPAGE); // a hint: without it the region still works
#endif
#endif
    }
};

Region& region()
{
    static Region* r = new Region; // never destroyed: its memory outlives every static object
    return *r;
}

} // namespace

void* bulkAllocate(std::size_t bytes)
{
    Region& r = region();
    const std::size_t rounded = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (!r.begin || rounded < bytes || rounded > r.size - r.used)
        return nullptr;
    void* p = r.begin + r.used;
    r.used += rounded;
    return p;
}

bool isBulk(const void* p)
{
    const Region& r = region();
    const auto* c = static_cast<const char*>(p);
    return r.begin && c >= r.begin && c < r.begin + r.size;
}
