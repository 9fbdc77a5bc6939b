#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Engine {
class Object;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Varidezeroz::Core {

class Collector;

// The one non-generic view of any generation manager, for modifiers. The Generate
// forms are non-virtual entry points over protected hooks: a concrete manager may
// offer Generate operations of its own (the level manager's return the level and
// raise no events), while this view always generates with the manager's events.
class IGenerationManager {
public:
    virtual ~IGenerationManager() = default;

    virtual void SubscribeOnBeforeGenerate(const Engine::Delegate<>& handler) = 0;
    virtual void UnsubscribeOnBeforeGenerate(const Engine::Delegate<>& handler) = 0;

    // One generation with the provider's next template.
    void Generate() { GenerateWithEvents(); }
    void Generate(int quantity) { GenerateWithEvents(quantity); }
    // One generation with the given template; the provider is not consulted.
    Engine::Ref<Engine::Object> Generate(const Engine::Ref<Engine::Object>& object) {
        return GenerateWithEvents(object);
    }

    virtual Engine::Ref<Collector> BaseCollector() const = 0;
    virtual void Clear() = 0;
    // Clear() after the given seconds of game time, unless the manager goes first.
    virtual void Clear(float seconds) = 0;
    virtual void Clear(const Engine::Ref<Engine::Object>& object) = 0;
    virtual Engine::Ref<Engine::SceneObject> Self() const = 0;
    // The far end of what has been generated.
    virtual Engine::Ref<Engine::Transform> EndPoint() = 0;

protected:
    virtual void GenerateWithEvents() = 0;
    virtual void GenerateWithEvents(int quantity) = 0;
    virtual Engine::Ref<Engine::Object> GenerateWithEvents(const Engine::Ref<Engine::Object>& object) = 0;
};

}  // namespace Varidezeroz::Core
