// One full level of the real archery scene played by the autopilot, as a headless run plays it:
// from the first frame (the start panel waits) through the start tap, the run with its shots,
// the win or the loss, to the tap on the result panel that completes the level. Reports the
// simulated frames per second of wall time, from the first frame to the completion (loading the
// scene is not counted). Plays it ROUNDS times in fresh worlds, reporting each and the best.
//
//   FullLevelWorkloadBenchmark [LEVEL [CONTENT_FOLDER [SCENE_PATH]]]   (default: 1, the game's, the archery scene)
#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/LevelTally.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/StartingLevel.h"
#include "support/BenchWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr int ROUNDS = 3;
// A level that has not ended after ten minutes of play is reported as stuck.
constexpr long FRAME_CAP = 10 * 60 * 60;

struct Round {
    long Frames = 0;
    double WallSeconds = 0;
    bool Won = false;
    bool Completed = false;
    int Errors = 0;
};

struct Setup {
    int Level = 1;
    std::string ContentFolder = ARCHERY_CONTENT_DIR;
    std::string Scene = "scenes/archery.json";
};

Round PlayOneLevel(const Setup& setup) {
    BenchWorld bench(setup.ContentFolder);
    Engine::World& world = bench.World;
    Engine::ContentLibrary& content = bench.Content;
    const Engine::PlatformSystems::Installed& platform = bench.Platform;
    StartingLevel::Set(world, setup.Level);
    auto source = std::make_unique<Engine::ScriptedPointerSource>(HeadlessRunner::SCREEN_DPI);
    Engine::ScriptedPointerSource& script = *source;
    platform.Input.SetSource(std::move(source));
    content.LoadScene(setup.Scene);
    LevelTally tally(*LevelManager::Instance().Get());
    Autopilot autopilot(world, script, AutoplayMode::Play);

    Round round;
    const auto start = std::chrono::steady_clock::now();
    while (round.Frames < FRAME_CAP && tally.Completed() == 0) {
        autopilot.BeforeFrame();
        world.Step(HeadlessRunner::FRAME_TIME);
        ++round.Frames;
    }
    round.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.Completed = tally.Completed() > 0;
    round.Won = tally.Won() > 0;
    round.Errors = bench.Errors.Count();
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGameTypes();
    Setup setup;
    if (argc > 1) setup.Level = std::atoi(argv[1]);
    if (argc > 2) setup.ContentFolder = argv[2];
    if (argc > 3) setup.Scene = argv[3];
    double best = 0;
    try {
        for (int i = 0; i < ROUNDS; ++i) {
            const Round round = PlayOneLevel(setup);
            const double framesPerSecond = round.Frames / round.WallSeconds;
            best = std::max(best, framesPerSecond);
            std::printf("full level %d: %s after frames=%ld simulated_s=%.2f wall_s=%.3f frames_per_s=%.0f errors=%d\n",
                        setup.Level, round.Completed ? (round.Won ? "won" : "lost") : "not completed", round.Frames,
                        round.Frames * HeadlessRunner::FRAME_TIME, round.WallSeconds, framesPerSecond, round.Errors);
            if (!round.Completed || round.Errors > 0) {
                std::fprintf(stderr, "FullLevelWorkloadBenchmark: the level was not played through%s\n",
                             round.Errors > 0 ? " without errors" : " (the scene has no level to complete?)");
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FullLevelWorkloadBenchmark: %s\n", error.what());
        return 1;
    }
    std::printf("best frames_per_s=%.0f\n", best);
    return 0;
}
