#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class FramePacer;
class GlWindow;
class PointerSource;
class SdlPointerSource;
class World;

// Shows a world in an SDL window with an OpenGL context and runs its frames there: each frame
// polls the window's events, steps the world with the real frame time (clamped, see
// FramePacer), which draws it through the GL render backend, and swaps; the level's target frame
// rate paces the loop, by vsync where the display refreshes at it, otherwise by sleeping.
//
// A resize hands the drawable's size in pixels to the UI and the renderer, a move to another
// display its density to the pointer, and a lost focus lets go of what the pointer holds.
// Closing the window ends the loop, after which the caller quits the world as usual (saving its
// settings). Hidden, the window is an offscreen surface to draw and read back (screenshots).
//
// The application outlives the world it shows: the world's GL backend is freed while the context
// is still there.
class SdlApplication {
public:
    struct Options {
        // In window coordinates; 0 takes the project's window size.
        int Width = 0;
        int Height = 0;
        std::string Title = "Window";
        bool Visible = true;
        // Seconds every frame is stepped with instead of the real frame time, 0 for none: a run
        // that is recorded steps as a headless one does, so that its replay ends the same.
        float FixedFrameTime = 0;
    };

    // Opens the window (resizable and high-DPI aware when visible, vsync where offered), puts a
    // GL render backend into the world's render system and sizes the UI and the viewport to the
    // drawable. Throws std::runtime_error when no window or GL context can be had, or when a
    // visible window would go to a video driver without a display (offscreen, dummy) that
    // SDL_VIDEODRIVER does not name.
    SdlApplication(World& world, const Options& options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // The window's mouse and fingers, for the world's input service (which owns it from then on);
    // its density is the display's, or InputService::FALLBACK_DPI when the display reports none
    // or one no screen has. Made at most once.
    std::unique_ptr<PointerSource> CreatePointerSource();

    // Runs frames until the window is closed or beforeFrame answers false; afterFrame runs once
    // a frame is drawn, before it is shown, and afterLastFrame once the frames end. In the
    // browser Run returns at once and the page's frame callback runs each frame, so the
    // application and what the callbacks use must outlive the caller; an exception a frame
    // throws is printed to the console and ends the program with status 1 for the page to show.
    void Run(std::function<bool()> beforeFrame, std::function<void()> afterFrame, std::function<void()> afterLastFrame);

    // Takes the window's pending events; false from the moment it was asked to close.
    bool PollEvents();

    GlWindow& Window() { return *window; }

private:
    void RefuseAnUnseenWindow(bool visible) const;
    // One frame: false once the frames are over.
    bool RunFrame();
#ifdef __EMSCRIPTEN__
    static void BrowserFrame(void* application);
#endif
    void UpdateMetrics();
    float DisplayDpi() const;
    int DisplayRefreshRate() const;

    World& world;
    float fixedFrameTime;
    std::unique_ptr<GlWindow> window;
    SdlPointerSource* pointer = nullptr;  // owned by the world's input service
    bool closed = false;
    std::unique_ptr<FramePacer> pacer;
    std::function<bool()> beforeFrame;
    std::function<void()> afterFrame;
    std::function<void()> afterLastFrame;
};

}  // namespace Engine
