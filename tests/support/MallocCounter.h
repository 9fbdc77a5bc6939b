#pragma once

// Counts the C heap allocations of a whole program: malloc, calloc, realloc and memalign are
// replaced by ones that count and hand on to glibc's own, which also catches what libraries
// (Bullet, SDL, the GL driver) allocate. Replacing them is program-wide, so include this from
// exactly one source file per program. Every operator new that calls malloc is counted here too:
// C allocations are this count less the operator new count of the same span.
//
// A sanitizer brings its own allocator, which these must not bypass; there nothing is replaced
// and Available() says so.

#include <atomic>
#include <cstddef>

namespace MallocCounter {
inline std::atomic<long> calls{0};  // the GL driver's threads allocate too

inline long Count() { return calls.load(std::memory_order_relaxed); }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Available() { return false; }
#else
constexpr bool Available() { return true; }
#endif
}  // namespace MallocCounter

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) {
    MallocCounter::calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    MallocCounter::calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
    MallocCounter::calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    MallocCounter::calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void free(void* pointer) { __libc_free(pointer); }
}
#endif
