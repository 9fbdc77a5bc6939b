#include "game/feedback/HapticManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/HapticsService.h"
#include "game/core/Debug.h"

ENGINE_REGISTER_TYPE(HapticManager);
ENGINE_REGISTER_METHOD(HapticManager, Mute);
ENGINE_REGISTER_METHOD(HapticManager, UnMute);
ENGINE_REGISTER_METHOD(HapticManager, ToggleMute);
ENGINE_REGISTER_METHOD(HapticManager, TriggerSelection);
ENGINE_REGISTER_METHOD(HapticManager, TriggerSuccess);
ENGINE_REGISTER_METHOD(HapticManager, TriggerWarning);
ENGINE_REGISTER_METHOD(HapticManager, TriggerFailure);
ENGINE_REGISTER_METHOD(HapticManager, TriggerLightImpact);
ENGINE_REGISTER_METHOD(HapticManager, TriggerMediumImpact);
ENGINE_REGISTER_METHOD(HapticManager, TriggerHeavyImpact);
ENGINE_REGISTER_METHOD(HapticManager, TriggerVibrate);
ENGINE_REGISTER_METHOD(HapticManager, TriggerDefault);
ENGINE_REGISTER_METHOD(HapticManager, Cancel);

void HapticManager::Awake() {
    ComponentSingleton::Awake();
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld()))
        haptics->Initialize();
    else
        Varidezeroz::Experimental::Debug::LogWarning("HapticManager: this world has no haptics service; every vibration is dropped", this);
}

void HapticManager::OnEnable() {
    if (!released) return;
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Initialize();
    released = false;
}

void HapticManager::OnDisable() {
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Release();
    released = true;
}

bool HapticManager::PassRateLimit() {
    const double now = GetWorld().Time().GameTime();
    if (now - hapticFeedbackCooldownTimeCheckpoint < minTimeBetweenHaptic) return false;
    hapticFeedbackCooldownTimeCheckpoint = now;
    return true;
}

void HapticManager::Vibrate(HapticKind kind) {
    if (muted || !PassRateLimit()) return;
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Play(kind);
}

void HapticManager::TriggerVibrate() {
    if (!PassRateLimit()) return;
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Vibrate();
}

void HapticManager::TriggerDefault() {
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Vibrate();
}

void HapticManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Muted", muted);
    visitor.Field("minTimeBetweenHaptic", minTimeBetweenHaptic);
}
