#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Varidezeroz::Core {

// Records every generated entity in order and is the one that destroys them again.
// Destruction takes effect at the end of the frame; until then entities stay readable.
class Collector : public Engine::Component {
public:
    // Oldest first; the live list, so entities collected later appear in it.
    virtual const std::vector<Engine::Ref<Engine::SceneObject>>& Collection() const = 0;
    virtual void Collect(const Engine::Ref<Engine::SceneObject>& entity) = 0;
    virtual void Clear() = 0;
    virtual void Clear(const Engine::Ref<Engine::Object>& object) = 0;
    virtual void ClearFirst() = 0;
    virtual void ClearLast() = 0;
    virtual Engine::Ref<Engine::SceneObject> FirstCollectedEntity() const = 0;
    virtual Engine::Ref<Engine::SceneObject> LastCollectedEntity() const = 0;
};

}  // namespace Varidezeroz::Core
