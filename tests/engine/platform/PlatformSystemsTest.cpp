/*
 * Checks what PlatformSystems::Install puts into a world and how the engine reacts when a system
 * is missing or installed twice. Tests that start from Systems::None get a bare world and install
 * into it, or leave it bare on purpose. The others use the default TestWorld, which already has
 * its systems. Wrong set-ups are expected to end in a std::logic_error or, for a canvas without
 * UI, in a logged error.
 */
#include "engine/platform/PlatformSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/LogLevel.h"
#include "engine/debug/DebugToolsSystem.h"
#include "engine/debug/backends/NullDebugGuiBackend.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backends/BulletPhysicsBackend.h"
#include "engine/render/FrameStats.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/InterstitialAdsService.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Testing::TestWorld;

TEST(PlatformSystemsTest, EverySystemTheGameReachesIsTheInstalledOne) {
    TestWorld test(TestWorld::Systems::None);
    Engine::World& world = test.World();
    const Engine::PlatformSystems::Installed installed = Engine::PlatformSystems::Install(world);
    // Addresses are compared, not values: an equal but separate system would mean that game code
    // and the installer work on different state.
    EXPECT_EQ(&Engine::InputService::Of(world), &installed.Input);
    EXPECT_EQ(&Engine::UiSystem::Of(world), &installed.Ui);
    EXPECT_EQ(&Engine::PhysicsSystem::Of(world), &installed.Physics);
    EXPECT_EQ(&Engine::TweenService::Of(world), &installed.Tweens);
    EXPECT_EQ(Engine::RenderSystem::Find(world), &installed.Render);
    EXPECT_EQ(world.GetSystem<Engine::InterstitialAdsService>(), &installed.Ads);
    EXPECT_EQ(Engine::AudioSystem::Find(world), &installed.Audio);
}

// Counts the frames it is given and the UI triangles drawn over them.
class OverlayCountingBackend final : public Engine::IRenderBackend {
public:
    // The vertex count is overwritten at each draw, so it describes the latest frame only, and a
    // frame without an overlay sets it to 0.
    void Draw(const Engine::RenderFrame& frame, Engine::FrameStats&) override {
        ++Frames;
        OverlayVertices = frame.Overlay ? frame.Overlay->Vertices().size() : 0;
    }
    // There is no picture to read back, so the result is an empty image of size 0 by 0.
    void ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override {
        width = height = 0;
        rgba.clear();
    }
    int Frames = 0;
    std::size_t OverlayVertices = 0;
};

TEST(PlatformSystemsTest, TheRendererDrawsNothingHeadlessAndTheUiOverTheSceneOnceItHasABackend) {
    TestWorld test;
    Engine::World& world = test.World();
    Engine::SceneObject& canvas = *world.CreateObject("Canvas").Get();
    canvas.AddComponent<Engine::Canvas>();
    // The button hangs under the canvas's transform, which makes its image part of that canvas's
    // UI.
    Engine::SceneObject& button = *world.CreateObject("Button", &canvas.GetTransform()).Get();
    button.AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    button.AddComponent<Engine::Image>();
    Engine::RenderSystem& render = *Engine::RenderSystem::Find(world);
    // Frames run without a backend must not be counted as rendered.
    test.Frames(2);
    EXPECT_EQ(render.RenderedFrames(), 0u);

    auto backend = std::make_unique<OverlayCountingBackend>();
    // The reference is taken before the move. Moving the unique_ptr hands over ownership but
    // leaves the object where it is, so the reference stays good while the render system holds the
    // backend.
    const OverlayCountingBackend& seen = *backend;
    render.SetBackend(std::move(backend));
    test.Frames(1);
    // The two headless frames are not replayed to the new backend: it sees just the one run after
    // it was set.
    EXPECT_EQ(seen.Frames, 1);
    // Two triangles of three vertices each give 6, so the canvas adds nothing of its own to the
    // overlay.
    EXPECT_EQ(seen.OverlayVertices, 6u) << "the image's two triangles";
}

TEST(PlatformSystemsTest, AWorldWithAnAdsServiceOfItsOwnIsRefused) {
    TestWorld test(TestWorld::Systems::None);
    Engine::World& world = test.World();
    // Install brings its own ads service, so one that is already in the world makes it throw.
    world.AddSystem(std::make_unique<Engine::InterstitialAdsService>(
        std::make_unique<Engine::SimulatedInterstitialBackend>(world.Time())));
    EXPECT_THROW(Engine::PlatformSystems::Install(world), std::logic_error);
}

// A second backend would be dropped or would split the world's bodies and tools in two.
TEST(PlatformSystemsTest, ASecondPhysicsOrDebugToolsInstallIsRefused) {
    TestWorld test;
    Engine::World& world = test.World();
    // Remembered so that the last check can show that the refused installs left the first physics
    // system in place.
    Engine::PhysicsSystem& physics = Engine::PhysicsSystem::Of(world);
    EXPECT_THROW(Engine::PhysicsSystem::Install(world, std::make_unique<Engine::BulletPhysicsBackend>()),
                 std::logic_error);
    EXPECT_THROW(Engine::DebugToolsSystem::Install(world, std::make_unique<Engine::NullDebugGuiBackend>()),
                 std::logic_error);
    EXPECT_EQ(&Engine::PhysicsSystem::Of(world), &physics);
}

// Each system's Of names the Install that was missed, rather than adding the system in
// the middle of a frame or a load.
TEST(PlatformSystemsTest, AMissingSystemIsNamedWithItsInstall) {
    // Install is the text the error message must contain; Reach asks for the system and drops the
    // result, since only the exception matters.
    struct Case {
        const char* Install;
        std::function<void(Engine::World&)> Reach;
    };
    const Case cases[] = {
        {"InputService::Install", [](Engine::World& w) { Engine::InputService::Of(w); }},
        {"UiSystem::Install", [](Engine::World& w) { Engine::UiSystem::Of(w); }},
        {"PhysicsSystem::Install", [](Engine::World& w) { Engine::PhysicsSystem::Of(w); }},
        {"TweenService::Install", [](Engine::World& w) { Engine::TweenService::Of(w); }},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one lookup from affecting the next.
        TestWorld bare(TestWorld::Systems::None);
        // The message has to be read, which EXPECT_THROW does not allow. An exception of another
        // type is not caught here and fails the test.
        try {
            c.Reach(bare.World());
            ADD_FAILURE() << c.Install << ": a bare world gave a system";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Install), std::string::npos) << error.what();
        }
    }
}

TEST(PlatformSystemsTest, ACanvasInAWorldWithoutUiIsAnErrorNamingIt) {
    TestWorld bare(TestWorld::Systems::None);
    // Adding the canvas does not throw. The log has to carry both the install call that was missed
    // and the name of the object, so that the canvas can be found in a scene.
    bare.World().CreateObject("Menu")->AddComponent<Engine::Canvas>();
    EXPECT_TRUE(bare.LogLines().Contains(Engine::LogLevel::Error, "UiSystem::Install"));
    EXPECT_TRUE(bare.LogLines().Contains(Engine::LogLevel::Error, "Menu"));
}

}  // namespace
