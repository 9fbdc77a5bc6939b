#pragma once

#include "engine/render/backends/GlRenderBackend.h"

#include <string>

struct SDL_Window;

namespace Engine {

// An SDL window with an OpenGL 3.3 core (or ES 3.0) context, current on the thread that made it. With
// SDL_VIDEODRIVER=offscreen it is a real context without any display, for tests and
// screenshots. One at a time per process (it starts and stops SDL's video).
//
//   Engine::GlWindow window({.Width = 540, .Height = 960, .Title = "Archery Runner"});
//   Engine::GlRenderBackend backend(window.Loader());
class GlWindow {
public:
    struct Options {
        int Width = 540;
        int Height = 960;
        std::string Title = "Window";
        bool Visible = true;
        bool Resizable = false;
        bool HighDpi = false;
        bool Vsync = true;
        // Es300 asks for an OpenGL ES 3.0 context (what WebGL2 is), for the browser's shaders.
        GlDialect Dialect = PLATFORM_GL_DIALECT;
    };

    // Throws std::runtime_error saying why when there is no window or no such context
    // (no video driver, no display, OpenGL too old), and within X11DisplayProbe::ANSWER_LIMIT
    // when the X display of DISPLAY accepts the connection but does not answer.
    explicit GlWindow(const Options& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Finds OpenGL functions of this window's context.
    static GlProcLoader Loader();

    // Pixels of the drawable, which exceed the window's size on high-DPI screens.
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SwapBuffers();
    // Whether swaps wait for the display's refresh (vsync was asked for and granted).
    bool Vsync() const { return vsync; }
    // The video driver SDL picked ("x11", "wayland", "offscreen").
    std::string VideoDriver() const;
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsync = false;
};

}  // namespace Engine
