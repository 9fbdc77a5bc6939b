/*
 * Keeps generated entities in a vector and pairs each removal from it with a destroy request to
 * the world. The list shrinks immediately while the entities last until the end of the frame, so
 * callers can loop on its size.
 */
#include "game/generation/DefaultCollector.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Varidezeroz::Core {

void DefaultCollector::Collect(const Engine::Ref<Engine::SceneObject>& entity) { collection.push_back(entity); }

void DefaultCollector::Clear() {
    for (const auto& entity : collection) GetWorld().Destroy(entity);
    collection.clear();
}

void DefaultCollector::Clear(const Engine::Ref<Engine::Object>& object) {
    const auto found = std::find_if(collection.begin(), collection.end(),
                                    [&](const Engine::Ref<Engine::SceneObject>& entity) { return entity == object; });
    // An object that was never collected, or was already removed, is left untouched.
    if (found == collection.end()) return;
    // Copied out first, because erase invalidates the iterator and the destroy call still needs
    // the reference.
    const Engine::Ref<Engine::SceneObject> entity = *found;
    collection.erase(found);
    GetWorld().Destroy(entity);
}

void DefaultCollector::ClearFirst() {
    if (collection.empty()) return;
    // Runs before the erase, since front() refers to the very element being removed.
    GetWorld().Destroy(collection.front());
    collection.erase(collection.begin());
}

void DefaultCollector::ClearLast() {
    if (collection.empty()) return;
    GetWorld().Destroy(collection.back());
    collection.pop_back();
}

Engine::Ref<Engine::SceneObject> DefaultCollector::FirstCollectedEntity() const {
    return collection.empty() ? Engine::Ref<Engine::SceneObject>() : collection.front();
}

Engine::Ref<Engine::SceneObject> DefaultCollector::LastCollectedEntity() const {
    return collection.empty() ? Engine::Ref<Engine::SceneObject>() : collection.back();
}

void DefaultCollector::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("collection", collection); }

}  // namespace Varidezeroz::Core
