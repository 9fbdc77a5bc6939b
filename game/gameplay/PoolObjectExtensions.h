#pragma once

namespace Engine {
class SceneObject;
}

// Scene-object operations of the platform's object pool.
class PoolObjectExtensions {
public:
    PoolObjectExtensions() = delete;

    // Back to the pool if the world's pool spawned it (deactivated and kept for reuse); any
    // other object, or any object in a world without a pool, is destroyed.
    static void Despawn(Engine::SceneObject& go);
};
