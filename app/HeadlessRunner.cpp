#include "app/HeadlessRunner.h"

#include "app/LoggedErrorCounter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/platform/PlatformSystems.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <string>

HeadlessRunner::HeadlessRunner(Options runOptions) : options(std::move(runOptions)) {}

std::string HeadlessRunner::ScenePath() const {
    const bool isPath = options.Scene.find('/') != std::string::npos || options.Scene.ends_with(".json");
    return isPath ? options.Scene : "scenes/" + options.Scene + ".json";
}

void HeadlessRunner::LoadScene(Engine::World& world, Engine::ContentLibrary& content) const {
    try {
        content.LoadProject();
        Engine::PlatformSystems::Install(world);
        content.LoadScene(ScenePath());
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot load scene '" + options.Scene + "': " + error.what());
    }
}

std::string HeadlessRunner::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    LoggedErrorCounter errors;  // outlives the world, whose teardown may still log
    Engine::World world(Engine::WorldOptions{options.DataFolder});
    world.Log().AddSink(errors);
    Engine::ContentLibrary content(world, options.ContentFolder);
    LoadScene(world, content);
    for (std::int64_t frame = 0; frame < options.Frames; ++frame) world.Step(FRAME_TIME);
    world.Quit();
    // Quitting saves; anything still unsaved is progress the player would lose. A store that
    // lives in memory only said so when it began, so its unsaved values are no surprise.
    const Engine::StoredSettings& settings = world.Settings();
    if (settings.IsPersistent() && settings.IsDirty())
        throw std::runtime_error("the stored settings could not be saved to " + settings.Folder()->string());

    if (errors.Count() > 0)
        throw std::runtime_error(std::to_string(errors.Count()) + " error(s) were logged during the run");

    // Every game scene carries the level and score managers; using an absent one names it.
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance();
    const Engine::Ref<ScoreManager> scoreManager = ScoreManager::Instance();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    return fmt::format("level {}, score {}, best score {}, frames {}, simulated {:.2f} s, wall {:.2f} s",
                       levelManager->Level(), scoreManager->Score(), scoreManager->BestScore(),
                       world.FrameCount(), world.Time().UnscaledTime(), wall.count());
}
