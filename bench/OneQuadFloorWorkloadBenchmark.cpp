// The least a frame costs on this machine's OpenGL: a clear and one blended full-screen quad,
// drawn with the same backend into the same hidden 540 x 960 window as RenderWorkloadBenchmark,
// each frame timed from the render step to the GPU having finished it. A level's frame time
// over this floor is what the scene itself costs.
//
//   OneQuadFloorWorkloadBenchmark [FRAMES]   (default 600)
//
// Measure as the slowest machine runs it, interleaved with the level runs:
//   taskset -c 0,1 OneQuadFloorWorkloadBenchmark
#include "engine/core/World.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int WARM_UP = 60;

using Clock = std::chrono::steady_clock;

// A half-transparent quad over the whole screen, as a dimming panel draws.
class ScreenQuad final : public Engine::IOverlaySource {
public:
    void FillOverlay(Engine::OverlayDrawList& list, Engine::Vector2 screen) override {
        const auto corner = [&](float x, float y) {
            Engine::UiVertex vertex;
            vertex.Position = {x * screen.x, y * screen.y, 0};
            vertex.Color = {40, 60, 90, 160};
            return vertex;
        };
        const std::array<Engine::UiVertex, 6> quad = {corner(0, 0), corner(1, 0), corner(0, 1),
                                                      corner(0, 1), corner(1, 0), corner(1, 1)};
        list.AddTriangles(quad);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        Engine::GlWindow window({.Width = WIDTH,
                                 .Height = HEIGHT,
                                 .Title = "OneQuadFloorWorkloadBenchmark",
                                 .Visible = false,
                                 .Vsync = false});
        Engine::World world;
        Engine::RenderSystem& render = Engine::RenderSystem::Install(world);
        auto made = std::make_unique<Engine::GlRenderBackend>(Engine::GlWindow::Loader());
        Engine::GlRenderBackend& backend = *made;
        render.SetBackend(std::move(made));
        render.SetViewport(window.DrawableWidth(), window.DrawableHeight());
        ScreenQuad quad;
        render.AddOverlaySource(quad);

        std::vector<double> frameMs;
        frameMs.reserve(static_cast<std::size_t>(frames));
        for (int frame = 0; frame < WARM_UP + frames; ++frame) {
            const Clock::time_point start = Clock::now();
            render.Render(world);
            window.SwapBuffers();
            backend.Finish();
            if (frame >= WARM_UP)
                frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        render.RemoveOverlaySource(quad);
        std::sort(frameMs.begin(), frameMs.end());
        const auto percentile = [&](double share) {
            return frameMs[std::min(frameMs.size() - 1,
                                    static_cast<std::size_t>(share * static_cast<double>(frameMs.size())))];
        };
        std::printf("one-quad floor on %s, %d x %d\n", backend.DeviceDescription().c_str(), WIDTH, HEIGHT);
        std::printf("frames=%d frame_ms_median=%.2f frame_ms_p95=%.2f draw_calls=%d\n", frames, percentile(0.5),
                    percentile(0.95), render.Stats().DrawCalls);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OneQuadFloorWorkloadBenchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
