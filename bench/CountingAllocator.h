#pragma once

// Counts the heap allocations of a benchmark program. Replacing the global operators
// is program-wide, so include this from exactly one source file per program.
#include <cstddef>
#include <cstdlib>
#include <new>

// The replacement operators pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace BenchAllocations {
inline long count = 0;
}

void* operator new(std::size_t size) {
    ++BenchAllocations::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
