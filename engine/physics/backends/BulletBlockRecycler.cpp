#include "engine/physics/backends/BulletBlockRecycler.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace Engine {

namespace {

// Every block starts with this header; the block handed out follows it, aligned as malloc aligns.
constexpr std::size_t HEADER = 16;
constexpr std::size_t GRAIN = 16;
// Larger blocks are Bullet's growing lists, which keep their room once grown; they go to the heap.
constexpr std::size_t LARGEST_KEPT = 4096;
constexpr std::size_t CLASSES = LARGEST_KEPT / GRAIN;
constexpr std::uint32_t FROM_HEAP = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
    void* start;  // of the heap block, for blocks that go back to the heap
};
static_assert(sizeof(Header) <= HEADER);

struct FreeBlock {
    FreeBlock* next;
};

struct Shelves {
    std::mutex lock;  // Bullet is stepped on one thread, but worlds may live on several
    std::array<FreeBlock*, CLASSES> free{};
};

Shelves& TheShelves() {
    static Shelves* shelves = new Shelves;  // kept past exit: blocks may be freed by late destructors
    return *shelves;
}

Header& HeaderOf(void* block) { return *reinterpret_cast<Header*>(static_cast<char*>(block) - HEADER); }

void* AllocateForBullet(std::size_t size, int alignment) { return BulletBlockRecycler::Allocate(size, alignment); }
void FreeForBullet(void* block) { BulletBlockRecycler::Free(block); }

}  // namespace

void BulletBlockRecycler::Install() {
    static std::once_flag installed;
    std::call_once(installed, [] { btAlignedAllocSetCustomAligned(&AllocateForBullet, &FreeForBullet); });
}

void* BulletBlockRecycler::Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : 1;
    if (size == 0) size = 1;
    if (size <= LARGEST_KEPT && align <= GRAIN && alignof(std::max_align_t) >= GRAIN) {
        const std::size_t sizeClass = (size - 1) / GRAIN;
        Shelves& shelves = TheShelves();
        {
            const std::lock_guard<std::mutex> guard(shelves.lock);
            if (FreeBlock* kept = shelves.free[sizeClass]) {
                shelves.free[sizeClass] = kept->next;
                return kept;
            }
        }
        char* start = static_cast<char*>(std::malloc(HEADER + (sizeClass + 1) * GRAIN));
        if (!start) throw std::bad_alloc();
        void* block = start + HEADER;
        HeaderOf(block) = Header{static_cast<std::uint32_t>(sizeClass), start};
        return block;
    }
    // Room for the header and for sliding the block up to its alignment.
    char* start = static_cast<char*>(std::malloc(size + HEADER + align));
    if (!start) throw std::bad_alloc();
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) + HEADER;
    void* block = reinterpret_cast<void*>((first + align - 1) / align * align);
    HeaderOf(block) = Header{FROM_HEAP, start};
    return block;
}

void BulletBlockRecycler::Free(void* block) {
    if (!block) return;
    const Header header = HeaderOf(block);
    if (header.sizeClass == FROM_HEAP) {
        std::free(header.start);
        return;
    }
    Shelves& shelves = TheShelves();
    const std::lock_guard<std::mutex> guard(shelves.lock);
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = shelves.free[header.sizeClass];
    shelves.free[header.sizeClass] = kept;
}

}  // namespace Engine
