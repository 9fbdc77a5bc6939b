#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/generation/Collector.h"

namespace Varidezeroz::Core {

// Every frame, removes entities oldest first while the oldest lies farther than
// Distance from the target manager's target; a nearer one stops the removal.
class DistanceBasedCollectorModifier : public Engine::Behaviour {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;

    float Distance() const { return _distance; }
    // Clamped to 0.._MAX_REASONABLE_DISTANCE.
    void SetDistance(float value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float _distance = 40.0f;
    Engine::Ref<Collector> _collector;
};

}  // namespace Varidezeroz::Core
