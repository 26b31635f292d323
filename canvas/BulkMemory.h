#pragma once

#include <cstddef>
#include <new>

// Memory for the few large buffers that every plot rewrites: the density
// grid, its work space and the pictures' pixels. It comes from one region
// that asks the system for huge pages, so that the first plot after launch
// takes a page fault or two instead of several hundred. It is never given
// back. bulkAllocate returns null when the region is used up.
// The canvas and its memory are used on the GUI thread only, as the pool of
// bitmaps that draws from it is: neither takes a lock, and code on worker
// threads (the explorer's renderers) must not touch either.
void* bulkAllocate(std::size_t bytes);
bool isBulk(const void* p);

// An object of type T in the region, or on the heap when the region is full.
template <typename T>
T& bulkObject()
{
    if (void* p = bulkAllocate(sizeof(T)))
        return *new (p) T;
    return *new T;
}
