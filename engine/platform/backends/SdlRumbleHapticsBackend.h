#pragma once

#include "engine/core/Log.h"
#include "engine/services/IHapticsBackend.h"

#include <cstdint>

struct _SDL_Joystick;

namespace Engine {

// Haptics on the rumble motors of the first attached game controller or joystick that has them.
// Each kind is a short burst of its own strength on the low- and high-frequency motors; a plain
// vibration is a longer, even one. Without such a device every request plays nothing.
class SdlRumbleHapticsBackend final : public IHapticsBackend {
public:
    struct Rumble {
        std::uint16_t Low;
        std::uint16_t High;
        std::uint32_t Milliseconds;
    };

    explicit SdlRumbleHapticsBackend(Log& sharedLog) : log(sharedLog) {}
    ~SdlRumbleHapticsBackend() override;
    SdlRumbleHapticsBackend(const SdlRumbleHapticsBackend&) = delete;
    SdlRumbleHapticsBackend& operator=(const SdlRumbleHapticsBackend&) = delete;

    static Rumble RumbleOf(HapticKind kind);
    static constexpr Rumble PLAIN_VIBRATION{0xC000, 0xC000, 400};

    void Initialize() override;
    void Release() override;
    void Play(HapticKind kind) override;
    void Vibrate() override;

    bool HasDevice() const { return joystick != nullptr; }

private:
    void Start(const Rumble& rumble);

    Log& log;
    _SDL_Joystick* joystick = nullptr;
    bool subsystemStarted = false;
};

}  // namespace Engine
