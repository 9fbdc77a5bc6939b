#pragma once

#include "engine/services/HapticKind.h"

namespace Engine {

// What HapticsService needs from a device: claim and release its vibration motors, play one kind
// of feedback, play a plain vibration. Every call returns at once. Implementations live in
// engine/services/backends/ or, where they need the platform library, engine/platform/backends/.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;

    virtual void Initialize() = 0;
    virtual void Release() = 0;
    // Never falls back to a plain vibration: a device without a matching effect plays nothing.
    virtual void Play(HapticKind kind) = 0;
    virtual void Vibrate() = 0;
};

}  // namespace Engine
