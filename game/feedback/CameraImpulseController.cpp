/*
 * Turns shake events into camera impulses. The subscription lasts from OnEnable to OnDisable, and
 * each event puts the signal for its strength into the impulse source before firing it.
 */
#include "game/feedback/CameraImpulseController.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/Require.h"

void CameraImpulseController::OnEnable() {
    EffectsManager::_cameraShake(GetWorld()).Subscribe<&CameraImpulseController::GenerateImpulse>(this);
}

void CameraImpulseController::OnDisable() {
    // Mirrors OnEnable with the same world, method and object, so a disabled controller hears no
    // shakes and re-enabling it does not subscribe twice.
    EffectsManager::_cameraShake(GetWorld()).Unsubscribe<&CameraImpulseController::GenerateImpulse>(this);
}

void CameraImpulseController::GenerateImpulse(CameraImpulseType type) {
    Engine::CameraImpulseSource& source = Varidezeroz::Core::Require(impulseSource, *this, "impulseSource");
    switch (type) {
        // The chosen signal is written into the source itself and stays there until a later
        // impulse replaces it.
        case CameraImpulseType::Light: source.ImpulseDefinition.RawSignal = lightSignal; break;
        case CameraImpulseType::Medium: source.ImpulseDefinition.RawSignal = mediumSignal; break;
        case CameraImpulseType::Heavy: source.ImpulseDefinition.RawSignal = heavySignal; break;
    }
    source.GenerateImpulse();
}

void CameraImpulseController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("impulseSource", impulseSource);
    visitor.Field("lightSignal", lightSignal);
    visitor.Field("mediumSignal", mediumSignal);
    visitor.Field("heavySignal", heavySignal);
}

void CameraImpulseController::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(impulseSource, "impulseSource");
}
