#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/ObjectProvider.h"
#include "game/generation/generic/GenerationManager.h"

#include <vector>

namespace Varidezeroz::Core {

// The manager of pieces laid end to end: an object provider's templates through the
// default generator. Provider and generator are initialised lazily, at the first
// generation of any kind.
class GenerationManager
    : public Generic::GenerationManager<GenerationManager, ObjectProvider, DefaultGenerator,
                                        Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::SceneObject>> {
    using Base = Generic::GenerationManager<GenerationManager, ObjectProvider, DefaultGenerator,
                                            Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::SceneObject>>;

public:
    // The generator's end point.
    Engine::Ref<Engine::Transform> EndPoint() override;
    // Where generated pieces are placed under.
    Engine::Ref<Engine::Transform> Root() const;
    // The collector's own list, not a copy.
    const std::vector<Engine::Ref<Engine::SceneObject>>& GetGeneratedObjects() const;
    void ClearFirst();
    void ClearLast();
    // Generate(_finishTemplate); returns the finish object.
    Engine::Ref<Engine::SceneObject> GenerateFinish();
    // The provider resets its state, then the generator its position.
    void ResetGeneration();
    void InitializeIfNeeded();

    void SetFinishTemplate(Engine::Ref<Engine::SceneObject> value) { _finishTemplate = std::move(value); }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    DefaultCollector& RequiredCollector() const;

    bool isInitialized = false;
    Engine::Ref<Engine::SceneObject> _finishTemplate;
};

}  // namespace Varidezeroz::Core
