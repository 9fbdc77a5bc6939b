/*
 * Keeps one registered component per type key, using records held by the world. Record fetches the
 * entry that Register then fills for the first creator or checks against later ones.
 */
#include "game/core/SingletonRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Varidezeroz::Core {

Engine::SingletonRecord& SingletonRegistry::Record(Engine::World& world, const void* typeKey) {
    return world.Singleton(typeKey);
}

void SingletonRegistry::Register(Engine::Component& creator, Engine::SingletonRecord& record) {
    Engine::World& world = creator.GetWorld();
    if (!record.Instance.IsSet()) {
        record.Instance = Engine::Ref<Engine::Component>(&creator);
        // Detached first, so that the object is already a root when it is marked to survive.
        creator.GetTransform().SetParent(nullptr, true);
        world.SurviveSceneChange(creator.GetSceneObject());
    } else if (!(record.Instance == Engine::Ref<Engine::Component>(&creator))) {
        // Removes the whole scene object, including its other components. Registering the same
        // creator twice changes nothing.
        world.Destroy(creator.GetSceneObject());
    }
}

Engine::Component* SingletonRegistry::FindActive(Engine::World& world, bool (*matches)(const Engine::Component&)) {
    return world.FindComponent(matches, false);
}

Engine::World& SingletonRegistry::CurrentWorld() { return Engine::World::Current(); }

}  // namespace Varidezeroz::Core
