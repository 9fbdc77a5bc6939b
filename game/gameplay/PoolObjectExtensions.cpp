/*
 * Takes an object out of its world, looking up the world's pool on each call rather than caching
 * it.
 */
#include "game/gameplay/PoolObjectExtensions.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void PoolObjectExtensions::Despawn(Engine::SceneObject& go) {
    Engine::World& world = go.GetWorld();
    if (Engine::ObjectPool* pool = Engine::ObjectPool::Find(world))
        pool->Despawn(go);
    else
        world.Destroy(go);
}
