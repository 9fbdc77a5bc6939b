/*
 * Fills a world with its engine systems and hands back references to them. The world is checked
 * for an ads service first, then the systems go in one after another, with the options choosing
 * the debug GUI and audio backends. Where a backend or service is built here and the caller needs
 * it later, its address is taken before its unique_ptr is moved away. Those references and
 * pointers own nothing.
 */
#include "engine/platform/PlatformSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/audio/backends/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugToolsSystem.h"
#include "engine/debug/backends/ImGuiDebugGuiBackend.h"
#include "engine/debug/backends/NullDebugGuiBackend.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backends/BulletPhysicsBackend.h"
#include "engine/render/CameraImpulseSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/HapticsService.h"
#include "engine/services/InterstitialAdsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// A null result means no device, which Install answers with the null backend. Only
// std::runtime_error is turned into a warning; other exceptions pass through to the caller.
std::unique_ptr<IAudioBackend> OpenDevice(World& world) {
    try {
        return SdlMixerAudioBackend::Open(world.Time());
    } catch (const std::runtime_error& failure) {
        world.Log().Warning(std::string("No sound: ") + failure.what() + "; the game plays on silently");
        return nullptr;
    }
}

}  // namespace

PlatformSystems::Installed PlatformSystems::Install(World& world) { return Install(world, Options{}); }

PlatformSystems::Installed PlatformSystems::Install(World& world, const Options& options) {
    // Checked before anything is added, so a refused world is left as it was. A second Install on
    // the same world stops here too, because the first one added the service.
    if (world.GetSystem<InterstitialAdsService>())
        throw std::logic_error(
            "This world already has an interstitial ads service; PlatformSystems::Install "
            "adds the one the game uses and must come first");
    InputService& input = InputService::Install(world);
    UiSystem& ui = UiSystem::Install(world);
    PhysicsSystem& physics = PhysicsSystem::Install(world, std::make_unique<BulletPhysicsBackend>());
    TweenService& tweens = TweenService::Install(world);
    RenderSystem& render = RenderSystem::Install(world);
    render.AddOverlaySource(ui.Overlay());
    std::unique_ptr<IDebugGuiBackend> gui;
    NullDebugGuiBackend* hiddenGui = nullptr;
    if (options.DrawDebugTools) {
        gui = std::make_unique<ImGuiDebugGuiBackend>();
    } else {
        auto null = std::make_unique<NullDebugGuiBackend>();
        // Stays null on the ImGui path, which is how callers tell the two GUIs apart.
        hiddenGui = null.get();
        gui = std::move(null);
    }
    DebugToolsSystem& debugTools = DebugToolsSystem::Install(world, std::move(gui));
    auto network = std::make_unique<SimulatedInterstitialBackend>(world.Time(), options.Ads);
    // Taken while the pointer still owns the backend. The moves into the service and then the
    // world change the owner, not the object's address.
    SimulatedInterstitialBackend& adNetwork = *network;
    auto ads = std::make_unique<InterstitialAdsService>(std::move(network));
    InterstitialAdsService& adsService = *ads;
    world.AddSystem(std::move(ads));
    CameraImpulseSystem& cameraImpulses = CameraImpulseSystem::Install(world);
    auto record = std::make_unique<RecordingHapticsBackend>(world.Time());
    RecordingHapticsBackend& hapticsRecord = *record;
    auto haptics = std::make_unique<HapticsService>(std::move(record));
    HapticsService& hapticsService = *haptics;
    world.AddSystem(std::move(haptics));
    std::unique_ptr<IAudioBackend> device = options.AudioDevice ? OpenDevice(world) : nullptr;
    NullAudioBackend* silent = nullptr;
    // Reached with null both when no device was asked for and when opening one failed, so the
    // audio system gets a backend either way.
    if (!device) {
        auto null = std::make_unique<NullAudioBackend>(world.Time());
        silent = null.get();
        device = std::move(null);
    }
    AudioSystem& audio = AudioSystem::Install(world, std::move(device));
    // Filled by position: the values must follow the member order of Installed.
    return {input,         ui,         physics,   tweens,         render,
            debugTools,    adsService, adNetwork, cameraImpulses, hapticsService,
            hapticsRecord, audio,      silent,    hiddenGui};
}

}  // namespace Engine
