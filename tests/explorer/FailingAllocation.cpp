#include "tests/explorer/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of operator new and delete is replaced, so that all of them
// meet in malloc and free, as the sanitizers expect of a program's own.
namespace {

std::atomic<std::size_t> failFrom { 0 };

void* allocate(std::size_t bytes)
{
    const std::size_t limit = failFrom.load(std::memory_order_relaxed);
    if (limit > 0 && bytes >= limit)
        return nullptr;
    return std::malloc(bytes > 0 ? bytes : 1);
}

} // namespace

void failAllocationsFrom(std::size_t bytes)
{
    failFrom.store(bytes, std::memory_order_relaxed);
}

void* operator new(std::size_t bytes)
{
    if (void* p = allocate(bytes))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t bytes)
{
    return operator new(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return allocate(bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return allocate(bytes);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
