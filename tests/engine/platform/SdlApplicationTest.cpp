/*
 * Runs the SDL application against a real but offscreen window and checks how events, size and
 * mouse input reach the world. Open builds the application on the fixture's world, and Run then
 * drives its loop for a bounded number of frames. Tests push SDL events into the queue, and the
 * next poll picks them up. Tests that read the pointer must first give the input service a source
 * made by the application.
 */
#include "engine/platform/backends/SdlApplication.h"

#include "engine/core/StoredSettings.h"
#include "engine/input/InputService.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/platform/backends/SdlPointerSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using Engine::SdlApplication;
using Testing::TestWorld;

// An offscreen window: a real GL context without a display.
class SdlApplicationTest : public ::testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it has to be set before Open creates
    // the window.
    SdlApplicationTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    SdlApplication& Open(int width, int height) {
        application.emplace(world(), SdlApplication::Options{.Width = width, .Height = height});
        return *application;
    }
    Engine::World& world() { return test->World(); }
    // Runs frames until `frames` were run or the loop ends of itself; returns those run.
    int Run(int frames, const std::function<void(int)>& eachFrame = {}) {
        // Counts the frames whose callback went through; the call that returns false to stop the
        // loop is not one of them.
        int run = 0;
        int ended = 0;
        application->Run(
            [&] {
                if (run == frames) return false;
                // The callback gets the index of the frame counting from 0, before the count goes
                // up.
                if (eachFrame) eachFrame(run);
                ++run;
                return true;
            },
            [] {}, [&] { ++ended; });
        EXPECT_EQ(ended, 1) << "what follows the frames runs once they end";
        return run;
    }

    // Queues a left-button press at a window point (SDL's origin, top-left) for the next poll.
    static void PushMouseDown(int x, int y) {
        // A failed assertion in this helper returns from the helper only, and the test that called
        // it goes on.
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    }

    // Members are destroyed in reverse order, so the folder goes last, after the world that was
    // given its path.
    Testing::TemporaryFolder data;
    // The application outlives the world, whose GL backend needs the window's context.
    std::optional<SdlApplication> application;
    std::optional<TestWorld> test{std::in_place, data.Path()};
};

TEST_F(SdlApplicationTest, APushedQuitEndsTheLoopAndQuittingTheWorldSavesItsSettings) {
    SdlApplication& app = Open(270, 480);
    world().Settings().SetInt("Probe", 7);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The 100 is only an upper bound: if the quit were missed, the loop would still end and the
    // count would be wrong.
    const int run = Run(100, [&](int frame) {
        // Index 4 is the fifth frame, hence the 5 frames expected below.
        if (frame == 4) ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    });
    EXPECT_EQ(run, 5) << "the frame that pushed the quit runs; the next poll sees it";
    EXPECT_EQ(world().FrameCount(), 5u);
    EXPECT_EQ(Engine::RenderSystem::Find(world())->RenderedFrames(), 5u) << "every frame is drawn";
    // The queue holds no second quit, so the application itself has to remember the first.
    EXPECT_FALSE(app.PollEvents()) << "a closed window stays closed";

    // The file is read only after Quit, which is what writes the settings out.
    world().Quit();
    std::ifstream file(data.Path() / "settings.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"Probe\": 7"), std::string::npos) << text.str();
}

TEST_F(SdlApplicationTest, TheUiAndTheViewportCoverTheDrawable) {
    Open(270, 480);
    EXPECT_EQ(Engine::UiSystem::Of(world()).ScreenSize(), (Engine::Vector2{270, 480}));
    const Engine::RenderSystem* render = Engine::RenderSystem::Find(world());
    ASSERT_NE(render, nullptr);
    EXPECT_NE(render->Backend(), nullptr);
    EXPECT_EQ(render->ViewportWidth(), 270);
    EXPECT_EQ(render->ViewportHeight(), 480);
}

TEST_F(SdlApplicationTest, AResizedWindowResizesTheUiTheViewportAndThePointer) {
    SdlApplication& app = Open(270, 480);
    Engine::InputService& input = Engine::InputService::Of(world());
    // The source is created at the old size on purpose: the press further down shows whether the
    // resize reached it.
    input.SetSource(app.CreatePointerSource());
    SDL_SetWindowSize(app.Window().Handle(), 300, 200);
    // The new size takes effect when the resize event is polled, so the checks have to come after
    // this call.
    EXPECT_TRUE(app.PollEvents());
    EXPECT_EQ(Engine::UiSystem::Of(world()).ScreenSize(), (Engine::Vector2{300, 200}));
    EXPECT_EQ(Engine::RenderSystem::Find(world())->ViewportWidth(), 300);
    EXPECT_EQ(Engine::RenderSystem::Find(world())->ViewportHeight(), 200);

    PushMouseDown(0, 0);
    EXPECT_EQ(Run(1), 1);
    // The top row is 200 - 1 - 0 = 199; with the old height it would have been 479.
    EXPECT_EQ(input.PointerPosition(), (Engine::Vector2{0, 199})) << "flipped within the new height";
}

TEST_F(SdlApplicationTest, WithoutASizeTheWindowTakesTheProjects) {
    Open(0, 0);
    EXPECT_EQ(Engine::UiSystem::Of(world()).ScreenSize(), (Engine::Vector2{540, 960}));
}

TEST_F(SdlApplicationTest, TheWindowsMouseReachesTheInputServiceInDrawablePixelsFromTheBottom) {
    SdlApplication& app = Open(270, 480);
    Engine::InputService& input = Engine::InputService::Of(world());
    input.SetSource(app.CreatePointerSource());
    PushMouseDown(10, 20);
    EXPECT_EQ(Run(1), 1);
    EXPECT_TRUE(input.PointerWentDown());
    // The window's y runs down and the engine's runs up: 480 - 1 - 20 = 459.
    EXPECT_EQ(input.PointerPosition(), (Engine::Vector2{10, 459}));
}

TEST_F(SdlApplicationTest, AWindowLosingTheFocusLetsGoOfTheMouse) {
    SdlApplication& app = Open(270, 480);
    Engine::InputService& input = Engine::InputService::Of(world());
    input.SetSource(app.CreatePointerSource());
    PushMouseDown(0, 0);
    Run(1);
    ASSERT_TRUE(input.PointerHeld());
    // No button release is pushed, so the one seen below can come only from the loss of focus.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focusLost), 1) << SDL_GetError();
    // One more frame is needed for the input service to take in the release and report it as that
    // frame's change.
    Run(1);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(SdlApplicationTest, ADisplayWithoutADensityFallsBackWithAWarning) {
    // The offscreen driver has no physical display to measure.
    SdlApplication& app = Open(270, 480);
    const auto source = app.CreatePointerSource();
    EXPECT_EQ(source->ReportedDpi(), Engine::InputService::FALLBACK_DPI);
    EXPECT_TRUE(test->LogLines().Contains(Engine::LogLevel::Warning, "using 160"));
}

}  // namespace
