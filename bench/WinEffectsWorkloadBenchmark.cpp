// What the effects of a win add to a frame of the real archery scene: the level is started and
// won in two fresh worlds, one as the scene is (confetti, a 20-coin reward burst counted into the
// score, the success haptic) plus three text pop-ups, one with the win's effects taken out. The
// two seconds after the win are timed frame by frame; the difference of the mean frame times is
// the effects' cost. Heap allocations are counted for those frames after the first (which spawns
// everything), apart for the frames in which a coin lands: the score and its texts change then. With --render each frame is also drawn by the OpenGL backend into a hidden window
// (SDL's offscreen driver; llvmpipe without a GPU) and waited for.
//
//   WinEffectsWorkloadBenchmark [--render]
//
// Measure as the slowest machine runs it: taskset -c 0,1 WinEffectsWorkloadBenchmark
#include "CountingAllocator.h"
#include "OffscreenDrawing.h"
#include "support/BenchWorld.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystems.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/feedback/RewardMachine.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/StartingLevel.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/PopUpSpace.h"
#include "game/ui/TextPopUp.h"
#include "game/ui/TextPopUpSettings.h"

#include <algorithm>
#include <chrono>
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

constexpr int ROUNDS = 5;
constexpr int RUN_UP_FRAMES = 60;
constexpr int MEASURED_FRAMES = 120;
constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

using Clock = std::chrono::steady_clock;

struct Measure {
    double MeanFrameMs = 0;
    double AllocationsPerFrame = 0;  // after the spawning frame
    // The same, split by whether a coin landed in the frame (the score and its texts change then).
    double AllocationsPerQuietFrame = 0;
    double AllocationsPerLanding = 0;
    long SpawnAllocations = 0;
    int CoinsSpawned = 0;
    int Score = 0;
};

Engine::SceneObject& Root(Engine::World& world, const std::string& name) {
    for (Engine::Scene* scene : world.LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (root->GetName() == name) return *root;
    throw std::runtime_error("the archery scene has no " + name);
}

// A pop-up manager over the whole canvas and a plain text template for it.
struct PopUps {
    PopUps(Engine::World& world) {
        Engine::Transform& canvas = Root(world, "Canvas").GetTransform();
        Engine::Ref<Engine::SceneObject> container = world.CreateObject("Pop-Ups", &canvas);
        Engine::Ref<Engine::RectTransform> rect = container->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        world.CreateObject("Pop-Up Manager")->AddComponent<PopUpManager>()->SetContainer(rect);
        Engine::Ref<Engine::SceneObject> made = world.CreateTemplate("Pop-Up");
        made->AddComponent<Engine::RectTransform>()->SetSizeDelta({600, 120});
        made->AddComponent<Engine::Text>()->SetText("+0");
        textTemplate = made->AddComponent<TextPopUp>();
        textTemplate->SetSettings(Engine::Ref<TextPopUpSettings>(&settings));
    }
    void Show(int count) {
        for (int i = 0; i < count; ++i)
            PopUpManager::Instance()->PopUp(PopUpSpace::Screen, "+" + std::to_string(10 * (i + 1)),
                                            {0.0f, 100.0f * static_cast<float>(i), 0.0f}, *textTemplate);
    }

    TextPopUpSettings settings;
    Engine::Ref<TextPopUp> textTemplate;
};

Measure PlayAWin(bool withEffects, OffscreenDrawing* drawing) {
    BenchWorld bench(ARCHERY_CONTENT_DIR);
    Engine::World& world = bench.World;
    Engine::ContentLibrary& content = bench.Content;
    const Engine::PlatformSystems::Installed& platform = bench.Platform;
    if (drawing) drawing->Attach(platform);
    StartingLevel::Set(world, 1);
    content.LoadScene("scenes/archery.json");
    PopUps popUps(world);
    if (!withEffects) world.Destroy(Root(world, "Managers").GetTransform().Find("Win Feedback")->GetSceneObject());
    const auto step = [&] {
        world.Step(FRAME_TIME);
        if (drawing) drawing->Present();
    };
    step();
    LevelManager::Instance()->StartLevel();
    for (int i = 0; i < RUN_UP_FRAMES; ++i) step();

    Measure measure;
    double totalMs = 0;
    long steadyAllocations = 0, quietAllocations = 0, landingAllocations = 0;
    int quietFrames = 0, landings = 0, landed = 0;
    RewardMachine::Instance()->OnRewardArrived.SubscribeLambda([&landed] { ++landed; });
    const long beforeWin = BenchAllocations::count;
    const Clock::time_point winStart = Clock::now();
    LevelManager::Instance()->WinLevel();
    if (withEffects) popUps.Show(3);
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const long allocationsBefore = BenchAllocations::count;
        const int landedBefore = landed;
        const Clock::time_point start = frame == 0 ? winStart : Clock::now();
        step();
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (frame == 0) {
            measure.SpawnAllocations = BenchAllocations::count - beforeWin;
            measure.CoinsSpawned =
                static_cast<int>(RewardMachine::Instance()->Container()->GetTransform().ChildCount());
        } else {
            const long allocated = BenchAllocations::count - allocationsBefore;
            steadyAllocations += allocated;
            if (landed == landedBefore) {
                quietAllocations += allocated;
                ++quietFrames;
            } else {
                landingAllocations += allocated;
                landings += landed - landedBefore;
            }
        }
    }
    measure.MeanFrameMs = totalMs / MEASURED_FRAMES;
    measure.AllocationsPerFrame = static_cast<double>(steadyAllocations) / (MEASURED_FRAMES - 1);
    measure.AllocationsPerQuietFrame = quietFrames ? static_cast<double>(quietAllocations) / quietFrames : 0;
    measure.AllocationsPerLanding = landings ? static_cast<double>(landingAllocations) / landings : 0;
    measure.Score = ScoreManager::Instance()->Score();
    if (bench.Errors.Count() > 0) throw std::runtime_error("the win logged errors");
    return measure;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGameTypes();
    const bool render = argc > 1 && std::strcmp(argv[1], "--render") == 0;
    if (render) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        std::optional<OffscreenDrawing> drawing;
        if (render) drawing.emplace("WinEffectsWorkloadBenchmark", WIDTH, HEIGHT);
        std::vector<double> with, without;
        Measure last{}, plain{};
        for (int round = 0; round < ROUNDS; ++round) {
            last = PlayAWin(true, drawing ? &*drawing : nullptr);
            plain = PlayAWin(false, drawing ? &*drawing : nullptr);
            with.push_back(last.MeanFrameMs);
            without.push_back(plain.MeanFrameMs);
        }
        std::printf("win of level 1 (%s), %d frames after the win, median of %d rounds\n",
                    render ? "drawn offscreen" : "headless, not drawn", MEASURED_FRAMES, ROUNDS);
        std::printf(
            "with effects:    mean_frame_ms=%.3f allocations_per_frame=%.2f spawn_allocations=%ld coins=%d score=%d\n",
            Median(with), last.AllocationsPerFrame, last.SpawnAllocations, last.CoinsSpawned, last.Score);
        std::printf(
            "without effects: mean_frame_ms=%.3f allocations_per_frame=%.2f spawn_allocations=%ld coins=%d score=%d\n",
            Median(without), plain.AllocationsPerFrame, plain.SpawnAllocations, plain.CoinsSpawned, plain.Score);
        std::printf("with effects, frames without a landing: allocations_per_frame=%.2f; per landing coin: %.1f\n",
                    last.AllocationsPerQuietFrame, last.AllocationsPerLanding);
        std::printf("added_ms_per_frame=%.3f added_allocations_per_frame=%.2f\n", Median(with) - Median(without),
                    last.AllocationsPerFrame - plain.AllocationsPerFrame);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "WinEffectsWorkloadBenchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
