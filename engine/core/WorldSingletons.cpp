/*
 * Makes a world's local value on the first request for its key and returns that same value
 * afterwards.
 */
#include "engine/core/WorldSingletons.h"

namespace Engine {

void* WorldSingletons::FindLocal(const void* key, World::LocalValue (*make)()) {
    auto found = locals.find(key);
    if (found == locals.end()) found = locals.emplace(key, make()).first;
    return found->second.get();
}

}  // namespace Engine
