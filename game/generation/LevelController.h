#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Varidezeroz::Core {
class GenerationManager;
}

// Turns level events into level generation: each level set-up resets the progress and
// generates the level object of the current level number; each completion resets the
// score after a loss and clears the level objects.
class LevelController : public Engine::Behaviour {
public:
    // A piece generation manager for the scene's own use; the controller does not use it.
    Engine::Ref<Varidezeroz::Core::GenerationManager> GenerationManager;

    void OnLevelInit();
    void OnLevelAwake() {}
    void OnLevelStart() {}
    void OnLevelWin() {}
    void OnLevelLose() {}
    void OnLevelComplete();

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
