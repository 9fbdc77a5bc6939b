#include "engine/core/ObjectLife.h"

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A pooled block is off limits until handed out again, so a stale use still shows.
#define ENGINE_POOL_POISON(block) ASAN_POISON_MEMORY_REGION(block, sizeof(ObjectLife))
#define ENGINE_POOL_UNPOISON(block) ASAN_UNPOISON_MEMORY_REGION(block, sizeof(ObjectLife))
#else
#define ENGINE_POOL_POISON(block) static_cast<void>(block)
#define ENGINE_POOL_UNPOISON(block) static_cast<void>(block)
#endif

namespace Engine {

namespace {

constexpr std::size_t BLOCKS_PER_CHUNK = 512;

// Handles may outlive every world (and static destructors run in any order), so the
// pool is never torn down: its chunks stay reachable for the life of the program.
struct LifePool {
    ObjectLife* free = nullptr;
    std::vector<std::unique_ptr<ObjectLife[]>> chunks;
};

LifePool& Pool() {
    static LifePool* pool = new LifePool();
    return *pool;
}

}  // namespace

ObjectLife* ObjectLife::Create(const Object& owner) {
    LifePool& pool = Pool();
    if (!pool.free) {
        pool.chunks.emplace_back(new ObjectLife[BLOCKS_PER_CHUNK]);
        ObjectLife* chunk = pool.chunks.back().get();
        for (std::size_t i = BLOCKS_PER_CHUNK; i-- > 0;) {
            chunk[i].pathParent = pool.free;
            pool.free = &chunk[i];
            ENGINE_POOL_POISON(&chunk[i]);
        }
    }
    ObjectLife* block = pool.free;
    ENGINE_POOL_UNPOISON(block);
    pool.free = block->pathParent;
    block->pathParent = nullptr;
    block->owner = &owner;
    block->holders = 1;
    return block;
}

void ObjectLife::Recycle() {
    LifePool& pool = Pool();
    // Iterative, so a deep chain of destroyed ancestors cannot exhaust the stack.
    for (ObjectLife* block = this; block;) {
        ObjectLife* parent = block->pathParent;
        block->owner = nullptr;
        block->componentType = nullptr;
        std::string().swap(block->name);  // a pooled block holds no heap memory
        block->kept = false;
        block->pathParent = pool.free;
        pool.free = block;
        ENGINE_POOL_POISON(block);
        block = parent && --parent->holders == 0 ? parent : nullptr;
    }
}

void ObjectLife::Keep(const std::string& objectName, ObjectLife* parent, const std::type_info* type) {
    kept = true;
    name = objectName;
    componentType = type;
    pathParent = parent;
    if (parent) parent->Hold();
}

std::string ObjectLife::LastKnownPath() const {
    if (owner) return owner->Describe();
    std::string path = pathParent ? pathParent->LastKnownPath() : std::string();
    if (componentType) return path + " (" + TypeDisplayName(*componentType) + ")";
    return path.empty() ? name : path + "/" + name;
}

}  // namespace Engine
