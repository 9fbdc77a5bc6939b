#include "engine/platform/backends/GlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace Engine {

namespace {

void* GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("No OpenGL 3.3 window: " + what + ": " + SDL_GetError());
}

}  // namespace

GlWindow::GlWindow(const Options& options) {
    if (options.Width <= 0 || options.Height <= 0)
        throw std::invalid_argument("A window needs a positive size, not " + std::to_string(options.Width) + " x " +
                                    std::to_string(options.Height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL cannot start its video");
    const bool es = options.Dialect == GlDialect::Es300;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.HighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                              options.Height, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL cannot open a window");
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("No OpenGL 3.3 window: the driver gives no OpenGL 3.3 core context: " + reason);
    }
    vsync = options.Vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.Vsync) SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlProcLoader GlWindow::Loader() { return &GetProcAddress; }

int GlWindow::DrawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return width;
}

int GlWindow::DrawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

void GlWindow::SwapBuffers() { SDL_GL_SwapWindow(window); }

std::string GlWindow::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

}  // namespace Engine
