#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

namespace Engine {
class RigidBody;
class SceneObject;
}  // namespace Engine

// Two weights hanging on ropes: a hit lets them go to fall and swing, the next one makes them
// kinematic and brings them back to where they hung. Hits never move the stop zone.
class LogsOnRopesBehaviour : public FadingObstacleBehaviour {
public:
    void Action() override;
    // True closes the zone. Nothing calls it on a hit.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void Hold(Engine::RigidBody& ball, const Engine::Vector3& start);

    Engine::Ref<Engine::SceneObject> stopZone;
    Engine::Ref<Engine::RigidBody> ball0;
    Engine::Ref<Engine::RigidBody> ball1;
    Engine::Vector3 startPosBall0;
    Engine::Vector3 startPosBall1;
    Engine::Vector3 stopZoneInitPOsition;
    // Whether the weights swing free.
    bool isOpen = false;
};
