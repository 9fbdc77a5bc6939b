#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {
class ParticleSystem;
}

// On a confetti template: the played copy goes back to the world's object pool once its particles
// have all died (a copy the pool did not make is destroyed), so every win's confetti leaves nothing behind. With placeBeforeCamera it first moves to
// cameraOffset in the drawing camera's own axes (the camera manager's active one, else the first
// camera of the scene), so confetti shows wherever the level has taken the camera.
class ConfettiBehaviour : public Engine::Behaviour {
public:
    bool placeBeforeCamera = false;
    Engine::Vector3 cameraOffset{0.0f, 2.0f, 10.0f};

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::ParticleSystem> particle;
};
