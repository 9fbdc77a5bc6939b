#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/ObstacleBehaviour.h"

#include <vector>

namespace Engine {
class Renderer;
class RigidBody;
class SceneObject;
}  // namespace Engine

// A glass pane in front of a stop zone: the first hit breaks it for good. The pane vanishes with
// its button, its shards show and shrink away, and the zone opens. It never fades.
class GlassBehaviour : public ObstacleBehaviour {
public:
    void Action() override;
    // True closes the zone.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectObstacle(Engine::FieldVisitor& v) override;
    void Awake() override;

private:
    Engine::Ref<Engine::Renderer> renderer;
    Engine::Ref<Engine::SceneObject> stopZone;
    // Kept kinematic or not as placed.
    std::vector<Engine::Ref<Engine::RigidBody>> parts;
    Engine::Vector3 stopZoneInitPOsition;
};
