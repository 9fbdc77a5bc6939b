#pragma once

#include "game/generation/GenerationManagerModifier.h"

namespace Varidezeroz::Core {

// Every frame, generates until the end of the track lies at least Distance ahead of the
// target manager's target.
class EndlessGenerationManagerModifier : public GenerationManagerModifier {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;

    float Distance() const { return _distance; }
    // Clamped to 0.._MAX_REASONABLE_DISTANCE.
    void SetDistance(float value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    float _distance = 100.0f;
};

}  // namespace Varidezeroz::Core
