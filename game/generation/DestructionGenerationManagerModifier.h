#pragma once

#include "game/generation/GenerationManagerModifier.h"

namespace Varidezeroz::Core {

// Clears everything the manager generated when this component is destroyed.
class DestructionGenerationManagerModifier : public GenerationManagerModifier {
public:
    void SetClear(bool value) { _clear = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    bool _clear = true;
};

}  // namespace Varidezeroz::Core
