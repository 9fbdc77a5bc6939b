// Heap allocations of the real archery scene while the autopilot plays a level, frame by frame,
// with the level's effects and (with --render) each frame drawn by the OpenGL backend into a
// hidden window. C++ allocations (operator new) and C ones (malloc and its kin, from the game,
// Bullet, SDL and the GL driver) are counted apart, for each stretch of the level:
//   start tap  the frame in which the tap on the start panel starts the level
//   run        the frames after it, up to and including the one in which the level is won or lost
//   end        that last frame of the run alone (the result panel, the win's coins, confetti and texts)
//   result     the frames after that up to the tap that completes the level (win effects, coins)
//   change     the completing frame and those after it until the next level is started
// and, for comparison with earlier counts, everything from frame 120 to the completion.
//
//   PlayAllocationWorkloadBenchmark [--render] [LEVEL...]   (default: levels 1 5 10 12, headless)
#include "../tests/support/MallocCounter.h"
#include "CountingAllocator.h"
#include "OffscreenDrawing.h"
#include "support/BenchWorld.h"

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/StartingLevel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr long FRAME_CAP = 10 * 60 * 60;
constexpr long COMPARED_FROM_FRAME = 120;

using State = LevelManager::LevelStateType;

struct Counts {
    long Cpp = 0;
    long C = 0;
};

struct Stretch {
    long Frames = 0;
    long Cpp = 0;
    long C = 0;
    long AllocatingFrames = 0;
    long MaxFrame = 0;  // C++ and C together

    void Add(const Counts& frame) {
        ++Frames;
        Cpp += frame.Cpp;
        C += frame.C;
        const long both = frame.Cpp + frame.C;
        if (both > 0) ++AllocatingFrames;
        MaxFrame = std::max(MaxFrame, both);
    }
    void Print(const char* name) const {
        const double frames = static_cast<double>(std::max(1L, Frames));
        std::printf(
            "  %-9s frames=%-5ld cpp=%-6ld c=%-6ld cpp_per_frame=%-7.2f c_per_frame=%-7.2f allocating_frames=%-4ld max_frame=%ld\n",
            name, Frames, Cpp, C, static_cast<double>(Cpp) / frames, static_cast<double>(C) / frames, AllocatingFrames,
            MaxFrame);
    }
};

Counts Now() {
    // Each operator new takes its memory from malloc: the C share is what is left.
    const long cpp = BenchAllocations::count;
    return {cpp, MallocCounter::Count() - cpp};
}

void PlayLevel(int level, OffscreenDrawing* drawing) {
    BenchWorld bench(ARCHERY_CONTENT_DIR);
    Engine::World& world = bench.World;
    Engine::ContentLibrary& content = bench.Content;
    const Engine::PlatformSystems::Installed& platform = bench.Platform;
    if (drawing) drawing->Attach(platform);
    StartingLevel::Set(world, level);
    auto source = std::make_unique<Engine::ScriptedPointerSource>(HeadlessRunner::SCREEN_DPI);
    Engine::ScriptedPointerSource& script = *source;
    platform.Input.SetSource(std::move(source));
    content.LoadScene("scenes/archery.json");
    LevelManager& manager = *LevelManager::Instance(world).Get();
    long completions = 0;
    manager.OnLevelComplete.SubscribeLambda([&completions] { ++completions; });
    Autopilot autopilot(world, script, AutoplayMode::Play);

    enum class Phase { Waiting, Run, Result, Change, Done };
    Phase phase = Phase::Waiting;
    Counts startTap{}, end{};
    Stretch run, result, change, compared;
    bool won = false;
    for (long frame = 0; frame < FRAME_CAP && phase != Phase::Done; ++frame) {
        const Counts before = Now();
        const long completedBefore = completions;
        autopilot.BeforeFrame();
        world.Step(HeadlessRunner::FRAME_TIME);
        if (drawing) drawing->Present();
        const Counts after = Now();
        const Counts spent{after.Cpp - before.Cpp, after.C - before.C};
        const State state = manager.LevelState();
        const bool completed = completions != completedBefore;
        if (frame >= COMPARED_FROM_FRAME && phase != Phase::Change) compared.Add(spent);
        switch (phase) {
            case Phase::Waiting:
                if (state == State::Playing) {
                    startTap = spent;
                    phase = Phase::Run;
                }
                break;
            case Phase::Run:
                run.Add(spent);
                if (state == State::Won || state == State::Lost) {
                    won = state == State::Won;
                    end = spent;
                    phase = Phase::Result;
                }
                break;
            case Phase::Result:
                if (completed) {
                    compared.Add(spent);
                    change.Add(spent);
                    phase = Phase::Change;
                } else {
                    result.Add(spent);
                }
                break;
            case Phase::Change:
                if (state == State::Playing) {
                    phase = Phase::Done;
                } else {
                    change.Add(spent);
                }
                break;
            case Phase::Done: break;
        }
    }
    if (phase != Phase::Done || bench.Errors.Count() > 0)
        throw std::runtime_error("level " + std::to_string(level) +
                                 " was not played through to the next level's start" +
                                 (bench.Errors.Count() > 0 ? " without errors" : ""));
    std::printf("level %d (%s, %s): start_tap cpp=%ld c=%ld\n", level, won ? "won" : "lost",
                drawing ? "drawn offscreen" : "headless", startTap.Cpp, startTap.C);
    run.Print("run");
    std::printf("  end       cpp=%ld c=%ld\n", end.Cpp, end.C);
    result.Print("result");
    change.Print("change");
    compared.Print("from_120");
}

}  // namespace

int main(int argc, char** argv) {
    bool render = false;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render") == 0)
            render = true;
        else
            levels.push_back(std::atoi(argv[i]));
    }
    if (levels.empty()) levels = {1, 5, 10, 12};
    RegisterGameTypes();
    if (render) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        std::optional<OffscreenDrawing> drawing;
        if (render) drawing.emplace("PlayAllocationWorkloadBenchmark", WIDTH, HEIGHT);
        for (const int level : levels) PlayLevel(level, drawing ? &*drawing : nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PlayAllocationWorkloadBenchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
