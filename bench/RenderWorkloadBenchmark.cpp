// One level of the real archery scene and its UI, played by the autopilot and drawn with the OpenGL backend
// into a hidden 540 x 960 window (SDL's offscreen video driver unless SDL_VIDEODRIVER says
// otherwise; Mesa's llvmpipe on a machine without a GPU). Each frame is timed from the start of
// the world's step to the GPU having finished it. Prints the frames per second, the median and
// 95th percentile frame time, draw calls and triangles per frame, heap allocations per steady
// frame (the whole frame, and the render step alone), and the cold start: from nothing to the
// first frame on the framebuffer, window and content loading included. The render step is also
// timed and counted alone, repeated at one frame of the run.
//
//   RenderWorkloadBenchmark [LEVEL [SCREENSHOT.png [FRAME]]]   (default: 1, no screenshot, frame 300)
//
// Measure as the slowest machine runs it: taskset -c 0,1 RenderWorkloadBenchmark
#include "CountingAllocator.h"
#include "support/BenchWorld.h"

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/LevelTally.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/StartingLevel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr long FRAME_CAP = 10 * 60 * 60;
// Frames before the steady state: first uploads, the start tap, the run getting going.
constexpr long WARM_UP = 120;
constexpr long INSPECTED_FRAME = 300;
// Extra render steps at the inspected frame, timed and counted on their own.
constexpr int RENDER_ONLY_STEPS = 60;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

}  // namespace

int main(int argc, char** argv) {
    RegisterGameTypes();
    const int level = argc > 1 ? std::atoi(argv[1]) : 1;
    const std::string screenshot = argc > 2 ? argv[2] : "";
    const long inspectedFrame = argc > 3 ? std::atol(argv[3]) : INSPECTED_FRAME;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        const Clock::time_point coldStart = Clock::now();
        Engine::GlWindow window(
            {.Width = WIDTH, .Height = HEIGHT, .Title = "RenderWorkloadBenchmark", .Visible = false, .Vsync = false});
        BenchWorld bench(ARCHERY_CONTENT_DIR);
        Engine::World& world = bench.World;
        Engine::ContentLibrary& content = bench.Content;
        const Engine::PlatformSystems::Installed& platform = bench.Platform;
        Engine::RenderSystem& render = platform.Render;  // the UI already draws over it
        auto made = std::make_unique<Engine::GlRenderBackend>(Engine::GlWindow::Loader());
        Engine::GlRenderBackend& backend = *made;
        render.SetBackend(std::move(made));
        render.SetViewport(window.DrawableWidth(), window.DrawableHeight());
        platform.Ui.SetScreenSize(
            {static_cast<float>(window.DrawableWidth()), static_cast<float>(window.DrawableHeight())});
        StartingLevel::Set(world, level);
        auto source = std::make_unique<Engine::ScriptedPointerSource>(HeadlessRunner::SCREEN_DPI);
        Engine::ScriptedPointerSource& script = *source;
        platform.Input.SetSource(std::move(source));
        content.LoadScene("scenes/archery.json");
        LevelTally tally(*LevelManager::Instance().Get());
        Autopilot autopilot(world, script, AutoplayMode::Play);

        std::vector<double> frameMs;
        frameMs.reserve(FRAME_CAP);
        long drawCalls = 0, triangles = 0, maxDrawCalls = 0, steadyAllocations = 0, renderOnlyAllocations = -1;
        double coldStartMs = 0, renderOnlyMs = 0;
        const Clock::time_point playStart = Clock::now();
        while (static_cast<long>(frameMs.size()) < FRAME_CAP && tally.Completed() == 0) {
            const long frame = static_cast<long>(frameMs.size());
            const long allocationsBefore = BenchAllocations::count;
            const Clock::time_point start = Clock::now();
            autopilot.BeforeFrame();
            world.Step(HeadlessRunner::FRAME_TIME);
            window.SwapBuffers();
            backend.Finish();
            const Clock::time_point end = Clock::now();
            if (frame >= WARM_UP) steadyAllocations += BenchAllocations::count - allocationsBefore;
            if (frame == 0) coldStartMs = Milliseconds(end - coldStart);
            frameMs.push_back(Milliseconds(end - start));
            drawCalls += render.Stats().DrawCalls;
            triangles += render.Stats().Triangles;
            maxDrawCalls = std::max<long>(maxDrawCalls, render.Stats().DrawCalls);
            if (frame == inspectedFrame) {
                const long before = BenchAllocations::count;
                const Clock::time_point renderStart = Clock::now();
                for (int i = 0; i < RENDER_ONLY_STEPS; ++i) {
                    render.Render(world);
                    backend.Finish();
                }
                renderOnlyMs = Milliseconds(Clock::now() - renderStart) / RENDER_ONLY_STEPS;
                renderOnlyAllocations = BenchAllocations::count - before;
                if (!screenshot.empty()) {
                    int width = 0, height = 0;
                    std::vector<std::uint8_t> pixels;
                    backend.ReadPixels(width, height, pixels);
                    Engine::PngWriter::Write(screenshot, width, height, pixels);
                }
            }
        }
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - playStart).count();
        const auto frames = static_cast<long>(frameMs.size());
        if (tally.Completed() == 0 || bench.Errors.Count() > 0) {
            std::fprintf(stderr, "RenderWorkloadBenchmark: level %d was not played through%s\n", level,
                         bench.Errors.Count() > 0 ? " without errors" : "");
            return 1;
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        const auto percentile = [&](double share) {
            return sorted[std::min(sorted.size() - 1,
                                   static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
        };
        const long steadyFrames = std::max(1L, frames - WARM_UP);
        std::printf("render level %d (%s) on %s, %d x %d\n", level, tally.Won() > 0 ? "won" : "lost",
                    backend.DeviceDescription().c_str(), WIDTH, HEIGHT);
        std::printf("frames=%ld wall_s=%.2f fps=%.1f frame_ms_median=%.2f frame_ms_p95=%.2f frame_ms_max=%.2f\n",
                    frames, wallSeconds, static_cast<double>(frames) / wallSeconds, percentile(0.5), percentile(0.95),
                    sorted.back());
        std::printf("draw_calls_per_frame=%.1f draw_calls_max=%ld triangles_per_frame=%.0f\n",
                    static_cast<double>(drawCalls) / static_cast<double>(frames), maxDrawCalls,
                    static_cast<double>(triangles) / static_cast<double>(frames));
        std::printf("allocations_per_steady_frame=%.2f render_step_allocations_per_frame=%.2f\n",
                    static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames),
                    renderOnlyAllocations < 0 ? -1.0 : static_cast<double>(renderOnlyAllocations) / RENDER_ONLY_STEPS);
        std::printf("render_step_ms=%.2f (building the frame and drawing it, at frame %ld)\n", renderOnlyMs,
                    inspectedFrame);
        std::printf("cold_start_to_first_frame_ms=%.0f\n", coldStartMs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RenderWorkloadBenchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
