#pragma once

// A hidden window the workload benchmarks draw their frames into with the OpenGL backend (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise; Mesa's llvmpipe without a GPU).
#include "engine/platform/PlatformSystems.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"

#include <memory>

struct OffscreenDrawing {
    OffscreenDrawing(const char* title, int width, int height)
        : window({.Width = width, .Height = height, .Title = title, .Visible = false, .Vsync = false}) {}

    // The world's frames are drawn into the window from now on.
    void Attach(const Engine::PlatformSystems::Installed& platform) {
        auto made = std::make_unique<Engine::GlRenderBackend>(Engine::GlWindow::Loader());
        backend = made.get();
        platform.Render.SetBackend(std::move(made));
        platform.Render.SetViewport(window.DrawableWidth(), window.DrawableHeight());
        platform.Ui.SetScreenSize(
            {static_cast<float>(window.DrawableWidth()), static_cast<float>(window.DrawableHeight())});
    }

    // After a step: shows the frame and waits for the GPU to have finished it.
    void Present() {
        window.SwapBuffers();
        backend->Finish();
    }

    Engine::GlWindow window;
    Engine::GlRenderBackend* backend = nullptr;
};
