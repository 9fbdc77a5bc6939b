#pragma once

#include "engine/core/Behaviour.h"
#include "game/feedback/EffectsManager.h"

// Lets content shake the camera at a moment it can bind, such as a knock-down inside a template.
class CameraShakeBehaviour : public Engine::Behaviour {
public:
    CameraImpulseType impulseType = CameraImpulseType::Light;

    void Shake();

    void Reflect(Engine::FieldVisitor& visitor) override;
};
