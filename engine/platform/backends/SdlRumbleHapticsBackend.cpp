/*
 * Plays haptics as rumble bursts on one joystick. Initialize starts SDL's joystick subsystems and
 * keeps the first device with rumble motors; Play and Vibrate both go through Start, which does
 * nothing while no device is held. Release undoes Initialize and also runs from the destructor.
 */
#include "engine/platform/backends/SdlRumbleHapticsBackend.h"

#include <SDL.h>

#include <string>

namespace Engine {

SdlRumbleHapticsBackend::~SdlRumbleHapticsBackend() { Release(); }

SdlRumbleHapticsBackend::Rumble SdlRumbleHapticsBackend::RumbleOf(HapticKind kind) {
    // Motor strengths run from 0 to 0xFFFF: Success drives the low motor at about a quarter and
    // the high one at about 56 percent for 120 ms.
    switch (kind) {
        case HapticKind::Selection: return {0x0000, 0x4000, 30};
        case HapticKind::Success: return {0x4000, 0x9000, 120};
        case HapticKind::Warning: return {0x8000, 0x6000, 160};
        case HapticKind::Failure: return {0xC000, 0x4000, 260};
        case HapticKind::LightImpact: return {0x2000, 0x6000, 40};
        case HapticKind::MediumImpact: return {0x6000, 0x9000, 70};
        case HapticKind::HeavyImpact: return {0xFFFF, 0xC000, 110};
    }
    // Reached only by a value that is none of the kinds above; zero strength makes it silent.
    return {0, 0, 0};
}

void SdlRumbleHapticsBackend::Initialize() {
    // Keeps the subsystem start matched by one quit. Devices are looked for only here, so one
    // attached later is found after a Release and a new Initialize.
    if (subsystemStarted) return;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        log.Warning(std::string("Haptics are off: SDL cannot open its joysticks: ") + SDL_GetError());
        return;
    }
    // Set before the search, so Release shuts the subsystems down even when no device was found.
    subsystemStarted = true;
    for (int index = 0; index < SDL_NumJoysticks() && !joystick; ++index) {
        SDL_Joystick* candidate = SDL_JoystickOpen(index);
        if (!candidate) continue;
        // A device without motors is closed at once; the first one with them stays open and ends
        // the loop.
        if (SDL_JoystickHasRumble(candidate))
            joystick = candidate;
        else
            SDL_JoystickClose(candidate);
    }
}

void SdlRumbleHapticsBackend::Release() {
    if (joystick) {
        // Stops a burst still running before the device is closed, and the device is closed before
        // its subsystem quits. Resetting both members makes a repeated call harmless.
        SDL_JoystickRumble(joystick, 0, 0, 0);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    subsystemStarted = false;
}

void SdlRumbleHapticsBackend::Play(HapticKind kind) { Start(RumbleOf(kind)); }

void SdlRumbleHapticsBackend::Vibrate() { Start(PLAIN_VIBRATION); }

// A new burst replaces one still running, as a phone's haptic engine does.
void SdlRumbleHapticsBackend::Start(const Rumble& rumble) {
    if (joystick) SDL_JoystickRumble(joystick, rumble.Low, rumble.High, rumble.Milliseconds);
}

}  // namespace Engine
