#pragma once

#include <cstddef>

// This test program's operator new fails, as a full memory does, for every
// block of at least the given size while failAllocationsFrom is in force;
// 0 ends it.
void failAllocationsFrom(std::size_t bytes);

// For the span of a scope.
struct FailingAllocations {
    explicit FailingAllocations(std::size_t bytes) { failAllocationsFrom(bytes); }
    ~FailingAllocations() { failAllocationsFrom(0); }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};
