#pragma once

#include "game/generation/Collector.h"

namespace Varidezeroz::Core {

// A collector that keeps its entities in one list, oldest first.
class DefaultCollector : public Collector {
public:
    const std::vector<Engine::Ref<Engine::SceneObject>>& Collection() const override { return collection; }
    void Collect(const Engine::Ref<Engine::SceneObject>& entity) override;
    // Destroys every entity, first to last, and empties the list.
    void Clear() override;
    // Destroys the object only if the list held it.
    void Clear(const Engine::Ref<Engine::Object>& object) override;
    void ClearFirst() override;
    void ClearLast() override;
    Engine::Ref<Engine::SceneObject> FirstCollectedEntity() const override;
    Engine::Ref<Engine::SceneObject> LastCollectedEntity() const override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> collection;
};

}  // namespace Varidezeroz::Core
