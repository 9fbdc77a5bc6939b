#pragma once

#include "engine/services/backends/SimulatedInterstitialBackend.h"

namespace Engine {

class AudioSystem;
class CameraImpulseSystem;
class DebugToolsSystem;
class HapticsService;
class InputService;
class InterstitialAdsService;
class NullAudioBackend;
class NullDebugGuiBackend;
class PhysicsSystem;
class RenderSystem;
class TweenService;
class UiSystem;
class RecordingHapticsBackend;
class World;

// Every engine system the game expects in its world, installed in one place so the app and the
// tests run the same set: input, the UI on top of it, physics on Bullet, tweens, the renderer
// with the UI and then the debug tools drawn over the scene, camera shakes, the interstitial ads service on
// the simulated ad network, haptics that record what they are asked (a window swaps in a device) and audio.
// Each system hooks into its own step of
// the frame (input, fixed step, after the per-frame hooks), so the world's frame order holds
// whatever order they were added in; they are added in that order all the same.
//
// Input has no source until the caller sets one (a script, the autoplay driver, a window), and
// the renderer no backend (headless, where it costs nothing) until a window gives it one.
// Sound goes to the silent null backend unless the options ask for the device; a device that
// cannot be opened leaves the world on the null backend with one warning in its log. The debug
// tools are drawn with Dear ImGui when the options ask for it (a run that shows frames), else on
// the null GUI that records what it is asked.
class PlatformSystems {
public:
    struct Options {
        SimulatedInterstitialBackend::Options Ads;
        bool AudioDevice = false;
        bool DrawDebugTools = false;
    };

    // The installed systems; each lives as long as the world.
    struct Installed {
        InputService& Input;
        UiSystem& Ui;
        PhysicsSystem& Physics;
        TweenService& Tweens;
        RenderSystem& Render;
        DebugToolsSystem& DebugTools;
        InterstitialAdsService& Ads;
        SimulatedInterstitialBackend& AdNetwork;
        CameraImpulseSystem& CameraImpulses;
        HapticsService& Haptics;
        RecordingHapticsBackend& HapticsRecord;
        AudioSystem& Audio;
        // The silent output when the world has no device; null when it plays on one.
        NullAudioBackend* SilentAudio;
        // The null debug GUI when the tools are not drawn; null when ImGui draws them.
        NullDebugGuiBackend* HiddenDebugGui;
    };

    // Before anything is loaded into the world, and only once: a world with an ads service of
    // its own is refused (std::logic_error), since the game would talk to the first one found.
    static Installed Install(World& world, const Options& options);
    static Installed Install(World& world);
};

}  // namespace Engine
