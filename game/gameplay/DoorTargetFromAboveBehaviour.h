#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

// The lifting gate: each hit lifts the door by DOOR_LIFT and opens the stop zone in front of it,
// or lowers it again and closes the zone.
class DoorTargetFromAboveBehaviour : public FadingObstacleBehaviour {
public:
    static constexpr float DOOR_LIFT = 1.5f;

    void Action() override;
    // True opens the zone.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    // Records where the zone and the door stand, then settles the gate closed.
    void Awake() override;

private:
    Engine::Ref<Engine::SceneObject> stopZone;
    Engine::Ref<Engine::Transform> door;
    // Whether the next hit lifts the gate.
    bool isOpen = false;
    Engine::Vector3 stopZoneInitPOsition;
    Engine::Vector3 doorPosition;
};
