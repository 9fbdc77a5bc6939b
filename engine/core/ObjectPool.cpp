/*
 * Keeps deactivated copies of templates on one shelf per original and hands them out again. Spawn
 * takes a live copy from the shelf or instantiates a new one, and notes it as handed out together
 * with its original; Despawn uses that note to find the shelf to return it to. Both maps are keyed
 * by handle identity, and copies destroyed elsewhere are dropped when a later call comes across
 * them.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Engine {

ObjectPool::ObjectPool(World& ownerWorld) : world(ownerWorld) {}

ObjectPool& ObjectPool::Install(World& world) {
    if (ObjectPool* existing = Find(world)) return *existing;
    auto pool = std::make_unique<ObjectPool>(world);
    // The reference is taken before ownership moves to the world; the pool itself stays at the
    // same heap address.
    ObjectPool& installed = *pool;
    world.AddSystem(std::move(pool));
    return installed;
}

ObjectPool* ObjectPool::Find(World& world) { return world.GetSystem<ObjectPool>(); }

Ref<SceneObject> ObjectPool::Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    const Ref<const SceneObject> source(&original);
    Ref<SceneObject> copy;
    Kept& shelf = ShelfOf(source);
    // Takes the copy put away last, discarding handles whose copy has been destroyed until a live
    // one turns up or the shelf is empty.
    while (!copy && !shelf.Copies.empty()) {
        copy = std::move(shelf.Copies.back());
        shelf.Copies.pop_back();
    }
    if (copy) {
        Transform& transform = copy->GetTransform();
        // The parent is set before the placement because position and rotation are world values.
        // Activation comes last, so enable hooks see the copy where it belongs.
        transform.SetParent(parent, false);
        transform.SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
    } else {
        if (shelf.Reserved)
            world.Log().Debug("The pool of " + original.GetName() + " ran out of copies and made another", &original,
                              original.GetName());
        copy = world.Instantiate(original, position, rotation, parent);
    }
    ForgetDestroyedCopies();
    Remember(copy, source);
    return copy;
}

void ObjectPool::Remember(const Ref<SceneObject>& copy, const Ref<const SceneObject>& source) {
    const auto found = spawned.find(copy.Identity());
    if (found != spawned.end()) {
        found->second = Spawned{copy, source};
    } else if (spareNodes.empty()) {
        spawned.emplace(copy.Identity(), Spawned{copy, source});
    } else {
        auto node = std::move(spareNodes.back());
        spareNodes.pop_back();
        // The key of an extracted node may be changed, so an old node can take a new identity and
        // go back into the map without an allocation.
        node.key() = copy.Identity();
        node.mapped() = Spawned{copy, source};
        spawned.insert(std::move(node));
    }
}

void ObjectPool::Despawn(SceneObject& object) {
    const Ref<SceneObject> handle(&object);
    auto found = spawned.find(handle.Identity());
    if (found == spawned.end()) {
        // Put away already, or never the pool's: only what it made goes back to it.
        if (!Keeps(object)) world.Destroy(object);
        return;
    }
    // Copied out first, because extracting the entry invalidates the iterator.
    const Ref<const SceneObject> source = found->second.Original;
    spareNodes.push_back(spawned.extract(found));
    object.SetActive(false);
    object.GetTransform().SetParent(nullptr);
    ShelfOf(source).Copies.push_back(handle);
}

void ObjectPool::Reserve(const SceneObject& original, std::size_t count) {
    const Ref<const SceneObject> source(&original);
    Kept& shelf = ShelfOf(source);
    shelf.Reserved = true;
    std::erase_if(shelf.Copies, [](const Ref<SceneObject>& copy) { return !copy; });
    const std::size_t handedOut =
        static_cast<std::size_t>(std::count_if(spawned.begin(), spawned.end(), [&](const auto& entry) {
            return entry.second.Copy && entry.second.Original == source;
        }));
    // Besides stopping early, this keeps the unsigned subtraction below from wrapping. For a count
    // of 10 with 3 handed out and 4 kept, 3 are missing and the shelf gets room for 4 + 3 + 3 =
    // 10.
    if (handedOut + shelf.Copies.size() >= count) return;
    const std::size_t missing = count - handedOut - shelf.Copies.size();
    shelf.Copies.reserve(shelf.Copies.size() + missing + handedOut);  // room for all of them put back
    for (std::size_t i = 0; i < missing; ++i) {
        const Ref<SceneObject> copy = world.Instantiate(original);
        copy->SetActive(false);
        shelf.Copies.push_back(copy);
    }
}

// Creates an empty shelf on first use. References to shelves survive later insertions, since an
// unordered_map does not move its elements.
ObjectPool::Kept& ObjectPool::ShelfOf(const Ref<const SceneObject>& original) {
    Kept& shelf = kept[original.Identity()];
    shelf.Original = original;
    return shelf;
}

// Searches every shelf one copy at a time, so the cost grows with the number of copies kept.
bool ObjectPool::Keeps(const SceneObject& object) const {
    const Ref<const SceneObject> handle(&object);
    return std::any_of(kept.begin(), kept.end(), [&](const auto& entry) {
        const std::vector<Ref<SceneObject>>& copies = entry.second.Copies;
        return std::any_of(copies.begin(), copies.end(), [&](const Ref<SceneObject>& copy) { return copy == handle; });
    });
}

std::size_t ObjectPool::KeptCount(const SceneObject& original) const {
    const Ref<const SceneObject> source(&original);
    // Uses find so that asking about an unknown original does not create a shelf for it.
    auto found = kept.find(source.Identity());
    if (found == kept.end()) return 0;
    const std::vector<Ref<SceneObject>>& copies = found->second.Copies;
    return static_cast<std::size_t>(
        std::count_if(copies.begin(), copies.end(), [](const auto& copy) { return bool(copy); }));
}

void ObjectPool::ForgetDestroyedCopies() {
    if (spawned.size() < forgetAt) return;
    std::erase_if(spawned, [](const auto& entry) { return !entry.second.Copy; });
    // The next sweep waits until the map has doubled, which spreads its cost over many spawns: 100
    // survivors set the limit to 200, while 20 leave it at 64.
    forgetAt = std::max(MIN_FORGET_AT, 2 * spawned.size());
}

}  // namespace Engine
