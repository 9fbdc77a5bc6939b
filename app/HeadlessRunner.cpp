#include "app/HeadlessRunner.h"

#include "app/Autopilot.h"
#include "app/LevelTally.h"
#include "app/LoggedErrorCounter.h"
#include "app/PointerLog.h"
#include "app/RecordingPointerSource.h"
#include "app/ReplayPointerSource.h"
#include "app/RunTotals.h"
#include "app/StateHash.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/StartingLevel.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

HeadlessRunner::HeadlessRunner(Options runOptions) : options(std::move(runOptions)) {}

std::string HeadlessRunner::ScenePath() const {
    const bool isPath = options.Scene.find('/') != std::string::npos || options.Scene.ends_with(".json");
    return isPath ? options.Scene : "scenes/" + options.Scene + ".json";
}

void HeadlessRunner::LoadScene(Engine::ContentLibrary& content) const {
    try {
        content.LoadScene(ScenePath());
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot load scene '" + options.Scene + "': " + error.what());
    }
}

HeadlessRunner::Result HeadlessRunner::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    // Read first, so a damaged recording stops the run before anything is played.
    std::vector<PointerLog::Entry> replay;
    if (options.ReplayFile) replay = PointerLog::Read(*options.ReplayFile);

    LoggedErrorCounter errors;  // outlives the world, whose teardown may still log
    Engine::World world(Engine::WorldOptions{options.DataFolder});
    world.Log().AddSink(errors);
    Engine::ContentLibrary content(world, options.ContentFolder);
    try {
        content.LoadProject();
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot load scene '" + options.Scene + "': " + error.what());
    }
    const Engine::PlatformSystems::Installed platform = Engine::PlatformSystems::Install(world);
    if (options.Level) StartingLevel::Set(world, *options.Level);

    // The finger: a recording, the autopilot's script, or none; a recording listens to either.
    Engine::ScriptedPointerSource* script = nullptr;
    RecordingPointerSource* recording = nullptr;
    std::unique_ptr<Engine::PointerSource> source;
    if (options.ReplayFile) {
        source = std::make_unique<ReplayPointerSource>(std::move(replay), world, SCREEN_DPI);
    } else if (options.Autoplay != AutoplayMode::Off || options.RecordFile) {
        auto scripted = std::make_unique<Engine::ScriptedPointerSource>(SCREEN_DPI);
        script = scripted.get();
        source = std::move(scripted);
    }
    if (options.RecordFile) {
        auto recorder = std::make_unique<RecordingPointerSource>(std::move(source), world, *options.RecordFile);
        recording = recorder.get();
        source = std::move(recorder);
    }
    if (source) platform.Input.SetSource(std::move(source));

    LoadScene(content);
    // Every game scene carries the level and score managers; using an absent one names it.
    LevelTally tally(*LevelManager::Instance().Get());
    std::optional<Autopilot> autopilot;
    if (options.Autoplay != AutoplayMode::Off) autopilot.emplace(world, *script, options.Autoplay);

    const auto levelsDone = [&] { return options.Levels && tally.Completed() >= *options.Levels; };
    for (std::int64_t frame = 0; frame < options.Frames && !levelsDone(); ++frame) {
        if (autopilot) autopilot->BeforeFrame();
        world.Step(FRAME_TIME);
    }
    world.Quit();
    if (recording) recording->Finish();
    // Quitting saves; anything still unsaved is progress the player would lose. A store that
    // lives in memory only said so when it began, so its unsaved values are no surprise.
    const Engine::StoredSettings& settings = world.Settings();
    if (settings.IsPersistent() && settings.IsDirty())
        throw std::runtime_error("the stored settings could not be saved to " + settings.Folder()->string());

    if (errors.Count() > 0)
        throw std::runtime_error(std::to_string(errors.Count()) + " error(s) were logged during the run");

    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance();
    const Engine::Ref<ScoreManager> scoreManager = ScoreManager::Instance();
    const RunTotals totals{levelManager->Level(), scoreManager->Score(), scoreManager->BestScore(),
                           tally.Won(),           tally.Lost(),          world.FrameCount()};
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    Result result;
    result.Summary =
        fmt::format("level {}, won {}, lost {}, score {}, best score {}, frames {}, simulated {:.2f} s, wall {:.2f} s",
                    totals.Level, totals.Won, totals.Lost, totals.Score, totals.BestScore, totals.Frames,
                    world.Time().UnscaledTime(), wall.count());
    result.StateHash = StateHash::Text(StateHash::Of(world, totals));
    result.LevelsCompleted = tally.Completed();
    result.ReachedLevels = !options.Levels || levelsDone();
    return result;
}
