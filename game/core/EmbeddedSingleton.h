#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SingletonRecord.h"
#include "game/core/SingletonRegistry.h"

namespace Engine {
class World;
}

namespace Varidezeroz::Core {

// Holder of the registered instance of T in its creator's world. Several holders of
// one T may exist; all read the same registered instance.
template <class T>
class EmbeddedSingleton {
public:
    // Registers the creator if nothing is registered yet; otherwise removes the
    // creator's scene object unless it is the registered one.
    explicit EmbeddedSingleton(T& creator) : creatorWorld(creator.GetWorld()) {
        SingletonRegistry::Register(creator, Record(creatorWorld));
    }

    Engine::Ref<T> _Instance() const { return Registered(creatorWorld); }

    static Engine::Ref<T> Registered(Engine::World& world) { return Record(world).Instance.template StaticAs<T>(); }
    static Engine::SingletonRecord& Record(Engine::World& world) { return SingletonRegistry::Record(world, &KEY); }

private:
    static inline const char KEY = 0;

    Engine::World& creatorWorld;
};

}  // namespace Varidezeroz::Core
