#pragma once

#include "game/generation/ObjectGenerationManagerModifier.h"

namespace Varidezeroz::Core {

// Generates the finish object and, if so set, stops the endless modifier on the same
// scene object.
class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    void Generate() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    bool _stopEndlessGeneration = true;
};

}  // namespace Varidezeroz::Core
