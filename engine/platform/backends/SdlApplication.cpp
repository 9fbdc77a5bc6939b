/*
 * Opens a window with a GL context, joins it to a world and drives that world frame by frame. The
 * constructor makes the window first, since the render backend loads its functions from the
 * context, then sizes the UI and the viewport. Run stores the callbacks and the pacer that
 * RunFrame relies on, then repeats RunFrame: events, beforeFrame, step, afterFrame, swap. Events
 * change shared state on the way: `closed` ends the loop, UpdateMetrics passes new sizes on, and
 * `pointer`, borrowed and null until CreatePointerSource runs, collects mouse and touch input.
 */
#include "engine/platform/backends/SdlApplication.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugToolsSystem.h"
#include "engine/input/InputService.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/platform/backends/SdlPointerSource.h"
#include "engine/platform/backends/SdlRumbleHapticsBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GlRenderBackend.h"
#include "engine/services/HapticsService.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#endif

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace Engine {

namespace {

std::string DpiText(float dpi) {
    // A stream drops trailing zeros, so 96 reads "96 dpi" where std::to_string would give
    // "96.000000".
    std::ostringstream text;
    text << dpi << " dpi";
    return text.str();
}

// Steady, so a change of the system's clock cannot bend a frame time; the value has no meaning as
// a date, just as a difference between two calls.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

SdlApplication::SdlApplication(World& shown, const Options& options)
    : world(shown), fixedFrameTime(options.FixedFrameTime) {
    GlWindow::Options windowOptions;
    // Negative sizes fall back to the project's as 0 does, each side on its own.
    windowOptions.Width = options.Width > 0 ? options.Width : world.Project().WindowWidth;
    windowOptions.Height = options.Height > 0 ? options.Height : world.Project().WindowHeight;
    windowOptions.Title = options.Title;
    windowOptions.Visible = options.Visible;
    windowOptions.Resizable = options.Visible;
    windowOptions.HighDpi = true;
    // Hidden runs ask for no vsync, so their swaps are not held to a display's refresh.
    windowOptions.Vsync = options.Visible;
    window = std::make_unique<GlWindow>(windowOptions);
    // SDL's choice of driver is known once the window exists, hence the check after it is made; a
    // throw here still frees the window, a member that is already built.
    RefuseAnUnseenWindow(options.Visible);
    RenderSystem::Install(world).SetBackend(std::make_unique<GlRenderBackend>(window->Loader()));
    // A windowed game rumbles an attached controller where it can; headless runs keep the record.
    if (HapticsService* haptics = HapticsService::Find(world))
        haptics->SetBackend(std::make_unique<SdlRumbleHapticsBackend>(world.Log()));
    // `pointer` is still null here, so this sizes the UI and the viewport alone;
    // CreatePointerSource calls it again for the pointer.
    UpdateMetrics();
}

// Defined here because the header just forward-declares GlWindow and FramePacer, and the
// unique_ptr members need the complete types to delete them.
SdlApplication::~SdlApplication() = default;

void SdlApplication::RefuseAnUnseenWindow(bool visible) const {
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees could
    // not even be closed. Asked for by name (tests, screenshots) they are what the caller wants.
    const std::string driver = window->VideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // `asked` is null when the variable is unset and must be tested before the comparison. A
    // visible window on "offscreen" passes with SDL_VIDEODRIVER=offscreen and throws with the
    // variable unset.
    if (!visible || (driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return;
    throw std::runtime_error("there is no display to show the window on (SDL found only its '" + driver +
                             "' video driver; set SDL_VIDEODRIVER=" + driver + " to run on it all the same)");
}

std::unique_ptr<PointerSource> SdlApplication::CreatePointerSource() {
    // `pointer` is never reset, so a second call throws even if the first source is gone by then.
    if (pointer)
        throw std::logic_error("SdlApplication::CreatePointerSource: the window's pointer source exists already");
    auto source = std::make_unique<SdlPointerSource>(DisplayDpi());
    // Ownership leaves with the return value while PollEvents and UpdateMetrics go on using this
    // raw pointer, so the new owner must keep the source alive as long as they run.
    pointer = source.get();
    // Replaces the 1 x 1 sizes a new source starts with, without which mouse positions would not
    // be scaled to the drawable.
    UpdateMetrics();
    return source;
}

float SdlApplication::DisplayDpi() const {
    const int display = SDL_GetWindowDisplayIndex(window->Handle());
    float dpi = 0;
    // A negative index means SDL could not tell the display, and the density is then not asked
    // for. The value taken is the diagonal density, the first of the three SDL offers.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        world.Log().Warning(std::string("Window: the display reports no density (") + SDL_GetError() + "); using " +
                            DpiText(InputService::FALLBACK_DPI));
        return InputService::FALLBACK_DPI;
    }
    if (!SdlPointerSource::IsPlausibleDpi(dpi)) {
        world.Log().Warning("Window: the display reports " + DpiText(dpi) + ", which no screen has; using " +
                            DpiText(InputService::FALLBACK_DPI));
        return InputService::FALLBACK_DPI;
    }
    return dpi;
}

int SdlApplication::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    // 0 means the rate is unknown, which is also how SDL marks an unspecified refresh rate.
    if (SDL_GetWindowDisplayMode(window->Handle(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlApplication::UpdateMetrics() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    const int pixelsWide = window->DrawableWidth();
    const int pixelsHigh = window->DrawableHeight();
    // A minimised window has no area; it keeps the size it had.
    if (width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0) return;
    const Vector2 drawable{static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
    UiSystem::Of(world).SetScreenSize(drawable);
    RenderSystem::Install(world).SetViewport(pixelsWide, pixelsHigh);
    // The pointer needs both sizes because SDL counts the mouse in window coordinates: on a 540 x
    // 960 window with a 1080 x 1920 drawable one step of the mouse is two pixels. Returning early
    // above also keeps zeros from SetWindowMetrics, which throws on them.
    if (pointer) pointer->SetWindowMetrics({static_cast<float>(width), static_cast<float>(height)}, drawable);
}

bool SdlApplication::PollEvents() {
    SDL_Event event;
    // The queue is drained to its end even after a close, and `closed` is never set back, so later
    // calls answer false too.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: closed = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMetrics();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer) pointer->ReleaseAll();
                if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    UpdateMetrics();
                    // The new display may differ in scale as well as density, so the sizes are
                    // refreshed along with it.
                    if (pointer) pointer->SetReportedDpi(DisplayDpi());
                }
                break;
            // Typing reaches the debug console's filter; the game itself takes no keys.
            case SDL_TEXTINPUT:
                if (DebugToolsSystem* tools = DebugToolsSystem::Find(world)) tools->TypeText(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym != SDLK_BACKSPACE) break;
                if (DebugToolsSystem* tools = DebugToolsSystem::Find(world)) tools->EraseKey();
                break;
            default:
                // Push sorts out what is pointer input; before CreatePointerSource these events
                // are dropped.
                if (pointer) pointer->Push(event);
                break;
        }
    }
    return !closed;
}

bool SdlApplication::RunFrame() {
    // The order matters: once the window is closed beforeFrame is not called, and when either
    // answers false the world is neither stepped nor swapped.
    if (!PollEvents() || !beforeFrame()) return false;
    // Called with a fixed step too, so the pacer sees the start of each frame; just the time given
    // to the world is replaced.
    const float frameTime = pacer->BeginFrame(Now());
    world.Step(fixedFrameTime > 0 ? fixedFrameTime : frameTime);
    // Must come before the swap, after which the content of the back buffer is undefined and could
    // not be read back reliably.
    afterFrame();
    window->SwapBuffers();
    return true;
}

#ifdef __EMSCRIPTEN__

// Static because Emscripten takes a plain function and a void pointer, here the `this` that Run
// handed over.
void SdlApplication::BrowserFrame(void* argument) {
    auto& application = *static_cast<SdlApplication*>(argument);
    try {
        if (application.RunFrame()) return;
        // The loop is cancelled first so that no further frame follows afterLastFrame, which runs
        // inside the try and has its exceptions reported like a frame's.
        emscripten_cancel_main_loop();
        application.afterLastFrame();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        std::fprintf(stderr, "%s\n", error.what());
        emscripten_force_exit(1);
    }
}

void SdlApplication::Run(std::function<bool()> before, std::function<void()> after, std::function<void()> last) {
    // Kept in members because Run returns before the frames are run. RunFrame calls them without a
    // test, and an empty std::function throws when called.
    beforeFrame = std::move(before);
    afterFrame = std::move(after);
    afterLastFrame = std::move(last);
    // The browser calls each frame as the display refreshes; nothing here waits or sleeps.
    pacer = std::make_unique<FramePacer>(true, DisplayRefreshRate());
    // 0 frames per second selects the browser's requestAnimationFrame; false lets this call return
    // instead of unwinding the caller's stack.
    emscripten_set_main_loop_arg(&SdlApplication::BrowserFrame, this, 0, false);
}

#else

void SdlApplication::Run(std::function<bool()> before, std::function<void()> after, std::function<void()> last) {
    beforeFrame = std::move(before);
    afterFrame = std::move(after);
    afterLastFrame = std::move(last);
    // RunFrame dereferences the pacer, so it must exist before the loop. The window's answer is
    // used because vsync may have been asked for and refused.
    pacer = std::make_unique<FramePacer>(window->Vsync(), DisplayRefreshRate());
    while (RunFrame()) {
        // Measured after the swap, so time spent blocked there counts towards the frame. The
        // target rate is read anew each frame and may change while the world runs.
        const double wait = pacer->WaitAfterFrame(Now(), world.Time().TargetFrameRate());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // An exception from a frame leaves Run through the loop and skips this call.
    afterLastFrame();
}

#endif

}  // namespace Engine
