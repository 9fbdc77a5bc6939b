#pragma once

// Counts the heap allocations a test program makes while counting is on. It replaces the
// global operator new, so include it in exactly one source file of a test program.

#include <cstddef>
#include <cstdlib>
#include <new>

// The replacement operators pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace Testing::AllocationCounter {
inline bool counting = false;
inline long allocations = 0;
inline std::size_t bytes = 0;  // asked for by those allocations

// Heap allocations made while work runs.
template <class Work>
long During(Work&& work) {
    allocations = 0;
    bytes = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}
}  // namespace Testing::AllocationCounter

void* operator new(std::size_t size) {
    if (Testing::AllocationCounter::counting)
        ++Testing::AllocationCounter::allocations, Testing::AllocationCounter::bytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw forms too (temporary buffers of std::stable_sort use them): left to the
// sanitizer's allocator they would be freed here with free, a mismatch it reports.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (Testing::AllocationCounter::counting)
        ++Testing::AllocationCounter::allocations, Testing::AllocationCounter::bytes += size;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
