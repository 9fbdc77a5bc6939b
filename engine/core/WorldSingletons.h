#pragma once

#include "engine/core/World.h"

#include <unordered_map>

namespace Engine {

// A world's state of code that holds no object of its own: the records of scene singletons and
// the world's locals, each keyed by a per-type address.
class WorldSingletons {
public:
    World::SingletonRecord& Record(const void* typeKey) { return records[typeKey]; }
    void* FindLocal(const void* key, World::LocalValue (*make)());

private:
    std::unordered_map<const void*, World::SingletonRecord> records;
    std::unordered_map<const void*, World::LocalValue> locals;
};

}  // namespace Engine
