/*
 * Passes a bound call on to the effects manager, with the confetti kind chosen on this component.
 */
#include "game/feedback/ConfettiTriggerBehaviour.h"

#include "engine/core/FieldVisitor.h"

void ConfettiTriggerBehaviour::Play() { EffectsManager::Instance(GetWorld())->PlayConfetti(confettiType); }

void ConfettiTriggerBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    EffectsManager::ConfettiTypeField(visitor, "confettiType", confettiType);
}
