#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SingletonRecord.h"
#include "game/core/EmbeddedSingleton.h"
#include "game/core/SingletonRegistry.h"

namespace Varidezeroz::Core {

// Scene-singleton base of the managers: one registered T per world. Code inside a world asks
// its own (Instance(GetWorld())); Instance() is for code outside any world and reads the
// current world. The first reader finds it in the loaded scenes if it has not registered itself
// yet. Nothing is ever unregistered; a destroyed registered instance reads as absent.
template <class T>
class ComponentSingleton : public Engine::Behaviour {
public:
    static Engine::Ref<T> Instance() { return Instance(SingletonRegistry::CurrentWorld()); }
    static Engine::Ref<T> Instance(Engine::World& world) {
        Engine::SingletonRecord& record = EmbeddedSingleton<T>::Record(world);
        if (!record.HasHolder && !record.ShuttingDown) {
            Engine::Component* found = SingletonRegistry::FindActive(world, &Engine::SceneObject::Matches<T>);
            if (!found) return Engine::Ref<T>::Missing("no active component of this type in the loaded scenes");
            EmbeddedSingleton<T> holder(*dynamic_cast<T*>(found));
            record.HasHolder = true;
        }
        if (!record.HasHolder) return Engine::Ref<T>::Missing("read while shutting down, before one was registered");
        return EmbeddedSingleton<T>::Registered(world);
    }

protected:
    // The creation step; managers with creation work of their own run this first.
    void Awake() override {
        Engine::SingletonRecord& record = EmbeddedSingleton<T>::Record(GetWorld());
        if (record.HasHolder) return;
        EmbeddedSingleton<T> holder(static_cast<T&>(*this));
        record.HasHolder = true;
    }
    void OnApplicationQuit() override { EmbeddedSingleton<T>::Record(GetWorld()).ShuttingDown = true; }
    void OnDestroy() override { EmbeddedSingleton<T>::Record(GetWorld()).ShuttingDown = true; }
};

}  // namespace Varidezeroz::Core
