#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

#include <vector>

namespace Engine {
class Collider;
class Renderer;
class RigidBody;
class SceneObject;
}  // namespace Engine

// A flask full of stones in front of a stop zone: the first hit breaks it for good. The flask
// vanishes with its button, its shards fall and shrink away, the stones spill and the zone opens.
class FlaskWithStonesBehaviour : public FadingObstacleBehaviour {
public:
    void Action() override;
    // True closes the zone.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    void Awake() override;

private:
    Engine::Ref<Engine::Renderer> renderer;
    // Configured with the flask, not read.
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::SceneObject> stopZone;
    std::vector<Engine::Ref<Engine::RigidBody>> parts;
    std::vector<Engine::Ref<Engine::RigidBody>> balls;
    Engine::Vector3 stopZoneInitPOsition;
};
