/*
 * Forwards a bound call to the effects manager's shake event, using the strength set on this
 * component.
 */
#include "game/feedback/CameraShakeBehaviour.h"

#include "engine/core/FieldVisitor.h"

void CameraShakeBehaviour::Shake() { EffectsManager::ShakeCamera(GetWorld(), impulseType); }

void CameraShakeBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    EffectsManager::CameraImpulseTypeField(visitor, "impulseType", impulseType);
}
