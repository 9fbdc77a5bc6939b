#pragma once

#include "engine/services/HapticKind.h"
#include "game/core/ComponentSingleton.h"

#include <limits>

using HapticKind = Engine::HapticKind;

// Turns feedback requests into device vibration through the world's haptics service, with a mute
// switch (not stored: every run starts unmuted) and a minimum interval of game time between
// rate-limited vibrations. A frozen game (time scale 0) thus lets one through and drops the rest
// until time runs again.
class HapticManager : public Varidezeroz::Core::ComponentSingleton<HapticManager> {
public:
    bool Muted() const { return muted; }
    void SetMuted(bool value) { muted = value; }

    void Mute() { muted = true; }
    void UnMute() { muted = false; }
    void ToggleMute() { muted = !muted; }

    // Dropped while muted or within the minimum interval of the latest rate-limited vibration.
    void Vibrate(HapticKind kind);
    void TriggerSelection() { Vibrate(HapticKind::Selection); }
    void TriggerSuccess() { Vibrate(HapticKind::Success); }
    void TriggerWarning() { Vibrate(HapticKind::Warning); }
    void TriggerFailure() { Vibrate(HapticKind::Failure); }
    void TriggerLightImpact() { Vibrate(HapticKind::LightImpact); }
    void TriggerMediumImpact() { Vibrate(HapticKind::MediumImpact); }
    void TriggerHeavyImpact() { Vibrate(HapticKind::HeavyImpact); }
    // A plain vibration: rate-limited like the kinds, but played while muted.
    void TriggerVibrate();
    // A plain vibration at once, whatever the mute switch and the interval.
    void TriggerDefault();
    void Cancel() {}

    float MinTimeBetweenHaptic() const { return minTimeBetweenHaptic; }
    double CooldownCheckpoint() const { return hapticFeedbackCooldownTimeCheckpoint; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // True when the interval since the latest rate-limited vibration has passed; then moves it to now.
    bool PassRateLimit();

    bool muted = false;
    float minTimeBetweenHaptic = 0.1f;
    // Game time, kept as exactly as the clock gives it: rounded to a float it would drop requests
    // made exactly the minimum interval apart.
    double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<float>::lowest();
    // Released by a disable; an enable after that claims the device again.
    bool released = false;
};
