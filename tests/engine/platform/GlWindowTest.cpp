/*
 * Opens real hidden windows through SDL and checks both the working case and the errors. SDL picks
 * its video driver from an environment variable, so each test sets it before it constructs a
 * window.
 */
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/backends/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Engine::GlWindow;

// Vsync is off so that swapping buffers need not wait for a display.
GlWindow::Options Hidden(int width, int height) {
    return {.Width = width, .Height = height, .Title = "window test", .Visible = false, .Vsync = false};
}

TEST(GlWindowTest, OffscreenItGivesACoreContextOfTheAskedSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        GlWindow window(Hidden(64, 48));
        EXPECT_EQ(window.VideoDriver(), "offscreen");
        EXPECT_EQ(window.DrawableWidth(), 64);
        EXPECT_EQ(window.DrawableHeight(), 48);
        EXPECT_NE(GlWindow::Loader()("glDrawElementsInstanced"), nullptr);
        // Declared after the window, so it is destroyed first, while the context it uses still
        // exists.
        Engine::GlRenderBackend backend(GlWindow::Loader());
        EXPECT_NE(backend.DeviceDescription().find("OpenGL"), std::string::npos) << backend.DeviceDescription();
        window.SwapBuffers();
    } catch (const std::exception& error) {
        FAIL() << "Offscreen OpenGL is needed here: " << error.what();
    }
}

TEST(GlWindowTest, WithoutAUsableVideoDriverItSaysWhy) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    try {
        GlWindow window(Hidden(64, 48));
        // FAIL records the failure and returns from the test, so it does not end up in the handler
        // below.
        FAIL() << "opened a window on a driver that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No OpenGL 3.3 window"), std::string::npos) << error.what();
    }
    // Back on a driver that works, so the exception can only be about the width of 0.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_THROW(GlWindow(Hidden(0, 48)), std::invalid_argument);
}

}  // namespace
