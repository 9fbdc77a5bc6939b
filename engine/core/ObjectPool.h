#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class World;
struct Quaternion;
struct Vector3;

// Reuses copies of templates instead of making and freeing them: Spawn hands out a copy that an
// earlier Despawn put away, or makes a new one; Despawn deactivates a copy this pool spawned and
// keeps it; anything else handed to Despawn is destroyed, as it has no pool to go back to.
// A kept copy that something else destroys is forgotten. Put away, a copy leaves its parent, so
// it outlives what it was stuck to. Once a template's shelf holds what a level asks for, spawning
// and putting away allocate nothing.
class ObjectPool final : public WorldSystem {
public:
    explicit ObjectPool(World& world);

    // Adds the pool to the world unless it has one; returns the world's pool.
    static ObjectPool& Install(World& world);
    // The world's pool, or null when none is installed.
    static ObjectPool* Find(World& world);

    // An active copy of the original placed at the position and rotation (world space) under the
    // parent. A reused copy runs its enable hooks again, not its creation hooks.
    Ref<SceneObject> Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);
    void Despawn(SceneObject& object);
    // Makes copies of the original, put away at once, until it has at least `count` (handed out
    // and kept); a Spawn that finds none kept afterwards makes one more and says so in the log.
    void Reserve(const SceneObject& original, std::size_t count);

    // Whether the object is a copy this pool has put away.
    bool Keeps(const SceneObject& object) const;
    // Copies of the original put away and not yet handed out again.
    std::size_t KeptCount(const SceneObject& original) const;

private:
    // The handles keep the liveness blocks, so an identity is never reused while it is a key.
    struct Spawned {
        Ref<SceneObject> Copy;
        Ref<const SceneObject> Original;
    };
    struct Kept {
        Ref<const SceneObject> Original;
        std::vector<Ref<SceneObject>> Copies;
        std::size_t Made = 0;  // copies this pool made of the original, alive or not
        bool Reserved = false;
    };

    Kept& ShelfOf(const Ref<const SceneObject>& original);
    // Notes a copy handed out, in a map node that an earlier Despawn freed where there is one.
    void Remember(const Ref<SceneObject>& copy, const Ref<const SceneObject>& source);

    // Forgets copies handed out that were destroyed since, once there are many.
    void ForgetDestroyedCopies();

    World& world;
    // By the copy's identity.
    std::unordered_map<const void*, Spawned> spawned;
    // Nodes taken out of `spawned` by a Despawn, to serve the next Spawn rather than going back to the heap.
    std::vector<std::unordered_map<const void*, Spawned>::node_type> spareNodes;
    // By the original's identity.
    std::unordered_map<const void*, Kept> kept;
    std::size_t forgetAt = MIN_FORGET_AT;
    static constexpr std::size_t MIN_FORGET_AT = 64;
};

}  // namespace Engine
