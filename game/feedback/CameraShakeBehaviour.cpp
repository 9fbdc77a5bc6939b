#include "game/feedback/CameraShakeBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CameraShakeBehaviour);
ENGINE_REGISTER_METHOD(CameraShakeBehaviour, Shake);

void CameraShakeBehaviour::Shake() { EffectsManager::ShakeCamera(GetWorld(), impulseType); }

void CameraShakeBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    EffectsManager::CameraImpulseTypeField(visitor, "impulseType", impulseType);
}
