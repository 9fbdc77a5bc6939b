#include "engine/core/ObjectPool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <memory>

namespace Engine {

ObjectPool::ObjectPool(World& ownerWorld) : world(ownerWorld) {}

ObjectPool& ObjectPool::Install(World& world) {
    if (ObjectPool* existing = Find(world)) return *existing;
    auto pool = std::make_unique<ObjectPool>(world);
    ObjectPool& installed = *pool;
    world.AddSystem(std::move(pool));
    return installed;
}

ObjectPool* ObjectPool::Find(World& world) { return world.GetSystem<ObjectPool>(); }

Ref<SceneObject> ObjectPool::Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    const Ref<const SceneObject> source(&original);
    Ref<SceneObject> copy;
    if (auto waiting = kept.find(source.Identity()); waiting != kept.end()) {
        std::vector<Ref<SceneObject>>& copies = waiting->second.Copies;
        while (!copy && !copies.empty()) {
            copy = std::move(copies.back());
            copies.pop_back();
        }
    }
    if (copy) {
        Transform& transform = copy->GetTransform();
        transform.SetParent(parent, false);
        transform.SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
    } else {
        copy = world.Instantiate(original, position, rotation, parent);
    }
    ForgetDestroyedCopies();
    spawned.insert_or_assign(copy.Identity(), Spawned{copy, source});
    return copy;
}

void ObjectPool::Despawn(SceneObject& object) {
    const Ref<SceneObject> handle(&object);
    auto found = spawned.find(handle.Identity());
    if (found == spawned.end()) {
        // Put away already, or never the pool's: only what it made goes back to it.
        const bool isKept = std::any_of(kept.begin(), kept.end(), [&](const auto& entry) {
            const std::vector<Ref<SceneObject>>& copies = entry.second.Copies;
            return std::find(copies.begin(), copies.end(), handle) != copies.end();
        });
        if (!isKept) world.Destroy(object);
        return;
    }
    const Ref<const SceneObject> source = found->second.Original;
    spawned.erase(found);
    object.SetActive(false);
    Kept& shelf = kept[source.Identity()];
    shelf.Original = source;
    shelf.Copies.push_back(handle);
}

std::size_t ObjectPool::KeptCount(const SceneObject& original) const {
    const Ref<const SceneObject> source(&original);
    auto found = kept.find(source.Identity());
    if (found == kept.end()) return 0;
    const std::vector<Ref<SceneObject>>& copies = found->second.Copies;
    return static_cast<std::size_t>(
        std::count_if(copies.begin(), copies.end(), [](const auto& copy) { return bool(copy); }));
}

void ObjectPool::ForgetDestroyedCopies() {
    if (spawned.size() < forgetAt) return;
    std::erase_if(spawned, [](const auto& entry) { return !entry.second.Copy; });
    forgetAt = std::max(MIN_FORGET_AT, 2 * spawned.size());
}

}  // namespace Engine
