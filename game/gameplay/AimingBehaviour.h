#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

// Chooses where a bot aims: while a target button it should shoot stays inside its active
// aiming zone, the aim target jumps to a scattered point on that button every physics step.
// The bot aims at its own buttons in its own zone and at the others elsewhere.
class AimingBehaviour : public Engine::Behaviour {
public:
    static constexpr float SCATTER_RADIUS = 0.5f;

    void AimingOwnTargets();
    void AimingOtherTargets();
    // Activates the own zone's object for true, the other zone's for false, and deactivates the other.
    void ZoneActivator(bool value);
    bool IsActiveOwnZone() const { return isActiveOwnZone; }

    // Also told by the zones below it (AimingZoneBehaviour).
    void OnTriggerStay(Engine::Collider& other) override;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Collider> ownZone;
    Engine::Ref<Engine::Collider> otherZone;
    bool isActiveOwnZone = false;
};
