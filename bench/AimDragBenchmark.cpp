// Frame cost and heap allocations of aiming: the player stands on the track while a finger drags
// on the input panel, so every frame moves the aim target, recomputes the apex and redraws the
// 30-point preview with a line cast per point. The drag goes up and down between 0 and 2 inches,
// keeping the target 12 to 24 ahead of the bow. With a wall 8.4 ahead the casts strike part way
// along and hide the later points. A level's worth of static colliders beside the track shows
// what each cast pays for the physics scene it searches.
#include "CountingAllocator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backends/BulletPhysicsBackend.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "support/ProgressCanvas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

// The same length as fixedTimestep in PROJECT, so a frame and a fixed step cover equal time.
constexpr float FRAME = 1.0f / 60.0f;

constexpr const char* PROJECT = R"({
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
             "HitZone", "PushBack", "StopZone", "ShotZone", "Finish", "FinishBot", "Bot"],
  "tags": ["Untagged", "BigBall", "FastZone", "SlowZone", "Glass", "Door", "Bot"],
  "fixedTimestep": 0.016666668})";

// The values double as the benchmark's arguments, which AimDragFrame casts back.
enum Setup { OPEN = 0, WALL = 1, LEVEL = 2 };
constexpr int LEVEL_COLLIDERS = 300;

// Lays the crates out in three columns of a hundred beside the track, whose box reaches only to x
// = 10. Crate 7 stands at x = 15 + 7 % 3 * 2 = 17 and z = 7 / 3 * 2 = 4; the last, 299, at x = 19
// and z = 198. Each entry starts with a comma because it follows other objects in the list.
std::string Crates() {
    std::string crates;
    for (int i = 0; i < LEVEL_COLLIDERS; ++i)
        crates += R"(,
  {"name": "Crate)" +
                  std::to_string(i) + R"(", "transform": {"position": [)" + std::to_string(15 + i % 3 * 2) + ", 0.5, " +
                  std::to_string(i / 3 * 2) + R"(]}, "components": [{"type": "BoxCollider"}]})";
    return crates;
}

// Puts together the scene file. The track's top lies at y = 0 and its box runs from z = -20 to
// 380. The wall and the crates come last and bring their own leading comma, so OPEN leaves valid
// JSON with nothing after the player.
std::string Scene(Setup setup) {
    return R"({"objects": [
  )" + Testing::ProgressCanvas{.InputPanel = true}.Text() +
           R"(,
  {"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "InputManager"}]},
  {"name": "Track", "transform": {"position": [0, -0.5, 180]},
   "components": [{"type": "BoxCollider", "size": [20, 1, 400]}]},
  {"name": "FinishPoint", "transform": {"position": [0, 1, 100]}},
  {"name": "Player", "transform": {"position": [0, 1, 0]},
   "components": [
     {"type": "RigidBody", "freezeRotation": true}, {"type": "CapsuleCollider"},
     {"type": "MovePlayerBehaviour", "animator": "Player/Model", "fullBodyBipet": "Player/Model",
      "stuff": "Player/Bow"},
     {"type": "PlayerBehaviour", "arrowTemplate": "templates/Arrow.json", "aimTemplate": "templates/Aim.json",
      "pathPoint": "templates/PathPoint.json", "spawnPoint": "Player/Spawn", "target": "Player/Target",
      "mask": ["Default"], "pupet": "Player/Model", "movePlayerBehaviour": ".", "finishPos": "FinishPoint"}],
   "children": [
     {"name": "Model", "components": [{"type": "Animator"}, {"type": "FullBodyIK"}, {"type": "RagdollController"}]},
     {"name": "Bow"},
     {"name": "Spawn", "transform": {"position": [0, 1.5, 0]}},
     {"name": "Target", "transform": {"position": [0, 1.5, 12]}}]})" +
           (setup == WALL ? R"(,
  {"name": "Wall", "transform": {"position": [0, 5, 8.4]},
   "components": [{"type": "BoxCollider", "size": [20, 20, 0.1]}]})"
                          : "") +
           (setup == LEVEL ? Crates() : "") + "]}";
}

// Writes the project, templates and scene to a temporary folder and removes it on destruction. The
// random suffix keeps runs at the same time apart.
class ContentFolder {
public:
    explicit ContentFolder(Setup setup) {
        std::random_device device;
        path = std::filesystem::temp_directory_path() / ("archery-aim-bench-" + std::to_string(device()));
        Write("project.json", PROJECT);
        Write("templates/Arrow.json", R"({"name": "Arrow", "components": [{"type": "RigidBody", "useGravity": false},
            {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 1]}, {"type": "ArrowBehaviour"}]})");
        Write("templates/Aim.json", R"({"name": "Aim"})");
        Write("templates/PathPoint.json", R"({"name": "PathPoint"})");
        Write(Testing::ProgressCanvas::RACE_MARK_TEMPLATE, Testing::ProgressCanvas::RaceMarkTemplate());
        Write("scenes/Aim.json", Scene(setup));
    }
    ~ContentFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    // Creates missing parent folders, the root included on the first call. The stream is a
    // temporary, so the file is flushed and closed before Write returns.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((path / relative).parent_path());
        std::ofstream(path / relative, std::ios::binary) << text;
    }

    std::filesystem::path path;
};

// Sets up the world once, warms it up, times one drag step per iteration, then checks that the
// preview and the log were as expected. The folder is declared before the world and the library,
// so its files outlast both.
void AimDragFrame(benchmark::State& state) {
    const Setup setup = static_cast<Setup>(state.range(0));
    const bool wall = setup == WALL;
    const ContentFolder folder(setup);
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::CaptureLogSink log;
    world.Log().AddSink(log);
    Engine::ContentLibrary library(world, folder.Path());
    library.LoadProject();
    Engine::PhysicsSystem::Install(world, std::make_unique<Engine::BulletPhysicsBackend>());
    Engine::TweenService::Install(world);
    Engine::UiSystem::Install(world).SetScreenSize({1080, 1920});
    auto source = std::make_unique<Engine::ScriptedPointerSource>(100.0f);
    // Kept because ownership of the source moves to the input service, while the drag still has to
    // feed it.
    Engine::ScriptedPointerSource& script = *source;
    Engine::InputService::Install(world).SetSource(std::move(source));
    library.LoadScene("scenes/Aim.json");

    double at = 0.0;
    float y = 500.0f;
    float step = 1.0f;
    const auto dragFrame = [&] {
        at += FRAME;
        // Turns at 700 and at 499. The lower test must be strict: y starts at 500, and with a
        // less-or-equal test the step would flip each frame there and y would swing between 499
        // and 500 for good. One way up and down takes 402 frames.
        if (y >= 700.0f || y < 500.0f) step = -step;
        y += step;
        script.TouchMove(at, 0, {540, y});
        world.Step(FRAME);
    };
    world.Step(FRAME);
    script.TouchDown(at, 0, {540, y});
    world.Step(FRAME);
    // Past the first frames' set-up and the tween pool's growth.
    for (int i = 0; i < 600; ++i) dragFrame();

    // Read after the warm-up, so set-up allocations stay out of the average.
    const long before = BenchAllocations::count;
    for (auto _ : state) dragFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(BenchAllocations::count - before) / static_cast<double>(state.iterations());
    const PlayerBehaviour& player = *world.FindObjectOfType<PlayerBehaviour>().Get();
    std::size_t shown = 0;
    for (const Engine::Ref<Engine::Transform>& point : player.PathPoints())
        if (point->GetSceneObject().ActiveSelf()) ++shown;
    state.counters["points shown"] = static_cast<double>(shown);
    // With the wall, between 1 and 29 points must show, otherwise exactly 30; the count is taken
    // after the last frame. A scene that stops drawing its preview then fails instead of giving a
    // flattering time.
    if (wall ? shown == 0 || shown == 30 : shown != 30) state.SkipWithError("the preview is not the one measured");
    if (log.Count(Engine::LogLevel::Error) != 0) state.SkipWithError("the world logged an error");
}

}  // namespace

// 0: the full 30-point preview; 1: a wall cuts it; 2: the full preview beside 300 static colliders.
BENCHMARK(AimDragFrame)->Arg(OPEN)->Arg(WALL)->Arg(LEVEL)->Unit(benchmark::kMicrosecond);
