#pragma once

#include "engine/core/Behaviour.h"
#include "game/feedback/EffectsManager.h"

// Plays one kind of the effects manager's confetti at a moment content can bind.
class ConfettiTriggerBehaviour : public Engine::Behaviour {
public:
    EffectsManager::ConfettiType confettiType = EffectsManager::ConfettiType::Confetti_1;

    void Play();

    void Reflect(Engine::FieldVisitor& visitor) override;
};
