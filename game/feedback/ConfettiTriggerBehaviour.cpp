#include "game/feedback/ConfettiTriggerBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ConfettiTriggerBehaviour);
ENGINE_REGISTER_METHOD(ConfettiTriggerBehaviour, Play);

void ConfettiTriggerBehaviour::Play() { EffectsManager::Instance(GetWorld())->PlayConfetti(confettiType); }

void ConfettiTriggerBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    EffectsManager::ConfettiTypeField(visitor, "confettiType", confettiType);
}
