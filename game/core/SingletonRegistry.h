#pragma once

#include "engine/core/SingletonRecord.h"

namespace Engine {
class Component;
class World;
}  // namespace Engine

namespace Varidezeroz::Core {

// The world's side of the scene singletons, kept out of line so that the singleton headers,
// which every manager includes, do without the world's header.
class SingletonRegistry {
public:
    static Engine::SingletonRecord& Record(Engine::World& world, const void* typeKey);
    // Registers the creator when nothing is registered yet (its object becomes a root that survives
    // scene changes); otherwise removes the creator's scene object unless it is the registered one.
    static void Register(Engine::Component& creator, Engine::SingletonRecord& record);
    // The first active component that `matches` in the world's loaded scenes, if any.
    static Engine::Component* FindActive(Engine::World& world, bool (*matches)(const Engine::Component&));
    // For code outside any world.
    static Engine::World& CurrentWorld();
};

}  // namespace Varidezeroz::Core
