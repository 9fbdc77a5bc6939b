/*
 * Gates a haptics device behind one flag, which changes only after the backend's own call returns,
 * so a backend that throws leaves it as it was.
 */
#include "engine/services/HapticsService.h"

#include "engine/core/World.h"

#include <stdexcept>

namespace Engine {

namespace {
// Runs before a pointer is stored, so backend is never null and the methods below need no test.
std::unique_ptr<IHapticsBackend> Checked(std::unique_ptr<IHapticsBackend> backend) {
    if (!backend) throw std::invalid_argument("HapticsService needs a backend");
    return backend;
}
}  // namespace

HapticsService::HapticsService(std::unique_ptr<IHapticsBackend> hapticsBackend)
    : backend(Checked(std::move(hapticsBackend))) {}

// A device left claimed would keep its motors for the next program.
HapticsService::~HapticsService() { Release(); }

HapticsService* HapticsService::Find(World& world) { return world.GetSystem<HapticsService>(); }

void HapticsService::Initialize() {
    if (initialized) return;
    backend->Initialize();
    initialized = true;
}

void HapticsService::Release() {
    if (!initialized) return;
    backend->Release();
    initialized = false;
}

void HapticsService::Play(HapticKind kind) {
    if (initialized) backend->Play(kind);
}

void HapticsService::Vibrate() {
    if (initialized) backend->Vibrate();
}

void HapticsService::SetBackend(std::unique_ptr<IHapticsBackend> replacement) {
    // Checked first, so a null replacement throws while the old device is still in place and
    // untouched.
    std::unique_ptr<IHapticsBackend> checked = Checked(std::move(replacement));
    // Read before Release clears the flag, or the new device would stay uninitialised.
    const bool wasInitialized = initialized;
    Release();
    backend = std::move(checked);
    if (wasInitialized) Initialize();
}

}  // namespace Engine
