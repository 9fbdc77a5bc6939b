#pragma once

#include "engine/core/Behaviour.h"
#include "game/feedback/HapticManager.h"

// Lets content that cannot name the scene's haptic manager (a template's button, a runner) ask it
// for one kind of feedback: bind Play to the moment.
class HapticFeedbackBehaviour : public Engine::Behaviour {
public:
    HapticKind kind = HapticKind::LightImpact;

    // Nothing happens in a scene without a haptic manager.
    void Play();

    void Reflect(Engine::FieldVisitor& visitor) override;
};
