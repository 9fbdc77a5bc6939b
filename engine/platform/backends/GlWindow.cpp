#include "engine/platform/backends/GlWindow.h"

#include "engine/platform/X11DisplayProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Engine {

namespace {

void* GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Reads SDL's latest error at the moment of the call, so the message describes the last SDL
// failure recorded.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("No OpenGL 3.3 window: " + what + ": " + SDL_GetError());
}

// SDL tries X11 first when it may choose, and whenever it is named; a silent X server would
// then block it for ever.
void ProbeX11Display() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return;
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver != nullptr && *driver != '\0' && std::string_view(driver).find("x11") == std::string_view::npos) return;
    try {
        X11DisplayProbe::Check(display, X11DisplayProbe::ANSWER_LIMIT);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("No OpenGL 3.3 window: ") + error.what() + "; DISPLAY names it");
    }
}

// SDL's Wayland driver asks libwayland whether a compositor is there, and libwayland prints
// "error: XDG_RUNTIME_DIR is invalid or not set in the environment." when it has no folder to
// look for the compositor's socket in. No compositor can be reached then, so unless SDL_VIDEODRIVER
// names drivers itself, SDL is given its other drivers, in its own order, to try; true when it
// was, for the caller to reset the hint once the video has started.
bool LeaveOutUnreachableWayland() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named != nullptr && *named != '\0') return false;
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    // libwayland's own rules: a WAYLAND_SOCKET descriptor, an absolute WAYLAND_DISPLAY, or a
    // socket name inside an absolute XDG_RUNTIME_DIR.
    if (std::getenv("WAYLAND_SOCKET") != nullptr || (socket != nullptr && socket[0] == '/') ||
        (runtimeFolder != nullptr && runtimeFolder[0] == '/'))
        return false;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (driver == "wayland") continue;
        if (!others.empty()) others += ',';
        others += driver;
    }
    // Over an empty SDL_VIDEODRIVER too, which SDL takes as "any driver".
    return SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, others.c_str(), SDL_HINT_OVERRIDE) == SDL_TRUE;
}

}  // namespace

GlWindow::GlWindow(const Options& options) {
    if (options.Width <= 0 || options.Height <= 0)
        throw std::invalid_argument("A window needs a positive size, not " + std::to_string(options.Width) + " x " +
                                    std::to_string(options.Height));
    ProbeX11Display();
    const bool narrowed = LeaveOutUnreachableWayland();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (narrowed) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) Fail("SDL cannot start its video");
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
    // Released in reverse order of creation, the context before its window.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlProcLoader GlWindow::Loader() { return &GetProcAddress; }

// Measured in pixels, which can exceed the requested size on a high-DPI display.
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
    // SDL returns null when no video driver is running, and a std::string cannot be built from
    // null.
    return driver ? driver : "";
}

}  // namespace Engine
