// The allocator as the explorer tunes it: a freed block of many megabytes
// stays in the process for the next picture, and goes back to the system
// when the explorer closes.
#include "explorer/render/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Resident pages of the process, in bytes.
std::size_t resident()
{
    long pages = 0, residentPages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentPages) != 2)
            residentPages = 0;
        std::fclose(f);
    }
    return std::size_t(residentPages) * 4096;
}

TEST(FreedMemory, ABigBlockStaysUntilTheExplorerCloses)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizers bring allocators of their own";
#else
    explorer::keepFreedMemory();
    constexpr std::size_t kBlock = 24u << 20;
    {
        const std::unique_ptr<char[]> block(new char[kBlock]);
        std::memset(block.get(), 1, kBlock);
    }
    // Kept: free in the heap, and still resident.
    EXPECT_GE(mallinfo2().fordblks, kBlock);
    const std::size_t kept = resident();
    explorer::releaseFreedMemory();
    EXPECT_LE(resident() + kBlock / 2, kept) << "the freed block stayed resident";
#endif
}

} // namespace
