#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/generation/IGenerationManager.h"

namespace Varidezeroz::Core {

// Base of the modifiers that decide when a generation manager generates and clears.
// The manager is the one on the modifier's own scene object.
class GenerationManagerModifier : public Engine::Behaviour {
protected:
    void Awake() override;
    // The manager, or a MissingReferenceError naming this modifier's object.
    IGenerationManager& Manager() const;

    Engine::Ref<IGenerationManager> generationManager;
};

}  // namespace Varidezeroz::Core
