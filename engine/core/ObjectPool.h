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
// A kept copy that something else destroys is forgotten.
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
    };

    // Forgets copies handed out that were destroyed since, once there are many.
    void ForgetDestroyedCopies();

    World& world;
    // By the copy's identity.
    std::unordered_map<const void*, Spawned> spawned;
    // By the original's identity.
    std::unordered_map<const void*, Kept> kept;
    std::size_t forgetAt = MIN_FORGET_AT;
    static constexpr std::size_t MIN_FORGET_AT = 64;
};

}  // namespace Engine
