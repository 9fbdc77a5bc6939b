#pragma once

#include <cstddef>

namespace Engine {

// Bullet allocates and frees small blocks all through a step: collision algorithms and their
// child lists for each new pair, broadphase tree nodes as bodies come to rest and wake, island
// and solver lists. Routed here, a freed block is kept by size and handed to the next request of
// that size, so once a world has been through its busiest moment, stepping it asks the heap for
// nothing. Kept blocks are never given back: they stay as many as Bullet ever held at once.
class BulletBlockRecycler {
public:
    BulletBlockRecycler() = delete;

    // Routes every Bullet allocation of the program through the recycler. Called before Bullet
    // allocates anything (a block the default allocator made must not come back here); again, it
    // does nothing.
    static void Install();

    static void* Allocate(std::size_t size, int alignment);
    static void Free(void* block);
};

}  // namespace Engine
