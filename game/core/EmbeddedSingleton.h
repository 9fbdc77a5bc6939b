#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Varidezeroz::Core {

// Holder of the registered instance of T in its creator's world. Several holders of
// one T may exist; all read the same registered instance.
template <class T>
class EmbeddedSingleton {
public:
    // Registers the creator if nothing is registered yet; otherwise removes the
    // creator's scene object unless it is the registered one.
    explicit EmbeddedSingleton(T& creator) : creatorWorld(creator.GetWorld()) {
        Engine::World& world = creatorWorld;
        Engine::World::SingletonRecord& record = Record(world);
        if (!record.Instance.IsSet()) {
            record.Instance = Engine::Ref<Engine::Component>(&creator);
            creator.GetTransform().SetParent(nullptr, true);
            world.SurviveSceneChange(creator.GetSceneObject());
        } else if (!(record.Instance == Engine::Ref<Engine::Component>(&creator))) {
            world.Destroy(creator.GetSceneObject());
        }
    }

    Engine::Ref<T> _Instance() const { return Registered(creatorWorld); }

    static Engine::Ref<T> Registered(Engine::World& world) { return Record(world).Instance.template StaticAs<T>(); }
    static Engine::World::SingletonRecord& Record(Engine::World& world) { return world.Singleton(&KEY); }

private:
    static inline const char KEY = 0;

    Engine::World& creatorWorld;
};

}  // namespace Varidezeroz::Core
