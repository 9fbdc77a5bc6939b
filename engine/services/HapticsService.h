#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/services/HapticKind.h"
#include "engine/services/IHapticsBackend.h"

#include <memory>

namespace Engine {

class World;

// The haptics service the game talks to; a backend drives the device. The app picks the backend
// (SDL rumble in a window); headless runs and tests record the requests. Requests made while the
// haptics are not initialised are dropped here, so every backend sees claimed hardware only.
class HapticsService final : public WorldSystem {
public:
    // Throws std::invalid_argument for a null backend.
    explicit HapticsService(std::unique_ptr<IHapticsBackend> backend);
    ~HapticsService() override;
    HapticsService(const HapticsService&) = delete;
    HapticsService& operator=(const HapticsService&) = delete;

    // The world's service, or null when none is installed.
    static HapticsService* Find(World& world);

    // Both are idempotent: a second initialise or release asks the device nothing.
    void Initialize();
    void Release();
    bool IsInitialized() const { return initialized; }

    void Play(HapticKind kind);
    void Vibrate();

    // Swaps the device; an initialised service releases the old one and initialises the new one.
    // Throws std::invalid_argument for a null backend.
    void SetBackend(std::unique_ptr<IHapticsBackend> replacement);
    IHapticsBackend& Backend() const { return *backend; }

private:
    std::unique_ptr<IHapticsBackend> backend;
    bool initialized = false;
};

}  // namespace Engine
