/*
 * Passes vibration requests to the world's haptics service, looked up afresh on each call, so a
 * world without one simply plays nothing. Awake claims the device, OnDisable releases it and a
 * later OnEnable claims it again. Requests for a kind pass the mute switch first, then the shared
 * interval.
 */
#include "game/feedback/HapticManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/HapticsService.h"
#include "game/core/Debug.h"

void HapticManager::Awake() {
    ComponentSingleton::Awake();
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld()))
        haptics->Initialize();
    else
        Varidezeroz::Experimental::Debug::LogWarning(
            "HapticManager: this world has no haptics service; every vibration is dropped", this);
}

// The first enable finds released false and returns, because Awake has already initialized the
// service.
void HapticManager::OnEnable() {
    if (!released) return;
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Initialize();
    released = false;
}

void HapticManager::OnDisable() {
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Release();
    released = true;
}

// A refused request leaves the checkpoint alone, so steady requests cannot postpone the next
// vibration. With 0.1 s and a checkpoint at 5.0, 5.05 is dropped and 5.2 passes.
bool HapticManager::PassRateLimit() {
    const double now = GetWorld().Time().GameTime();
    if (now - hapticFeedbackCooldownTimeCheckpoint < minTimeBetweenHaptic) return false;
    hapticFeedbackCooldownTimeCheckpoint = now;
    return true;
}

void HapticManager::Vibrate(HapticKind hapticKind) {
    // Mute is tested first so that a muted request does not use up the interval.
    if (muted || !PassRateLimit()) return;
    if (Engine::HapticsService* haptics = Engine::HapticsService::Find(GetWorld())) haptics->Play(hapticKind);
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
