#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

// A belt that slows runners down or, after a hit, speeds them up: its slow and fast speed zones
// take turns at the one place recorded from the fast zone, the other waiting below, and a
// direction indicator shows which way it runs.
class TreadmillBehaviour : public FadingObstacleBehaviour {
public:
    void Action() override;
    // True puts the fast zone in place and shows indicator two; false the slow zone and indicator one.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    // Records the place and starts slowing.
    void Awake() override;

private:
    Engine::Ref<Engine::SceneObject> directionOne;
    Engine::Ref<Engine::SceneObject> directionTwo;
    Engine::Ref<Engine::Transform> fastZone;
    Engine::Ref<Engine::Transform> slowZone;
    Engine::Vector3 speedZonePosition;
    // Whether the next hit makes the belt speed runners up.
    bool isOpen = false;
};
