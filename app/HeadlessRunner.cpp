#include "app/HeadlessRunner.h"

#include "engine/core/World.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <string>

HeadlessRunner::HeadlessRunner(Options runOptions) : options(std::move(runOptions)) {}

void HeadlessRunner::LoadScene(Engine::World& world) const {
    if (options.Scene)
        throw std::runtime_error("cannot load scene '" + *options.Scene + "': scene files are not supported yet");
    Engine::World::LoadScope scope(world);
    Engine::Ref<Engine::SceneObject> managers = world.CreateObject("Managers");
    managers->AddComponent<LevelManager>();
    managers->AddComponent<ScoreManager>();
}

std::string HeadlessRunner::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    Engine::World world(Engine::WorldOptions{options.DataFolder});
    LoadScene(world);
    for (std::int64_t frame = 0; frame < options.Frames; ++frame) world.Step(FRAME_TIME);
    world.Quit();
    // Quitting saves; anything still unsaved is progress the player would lose.
    if (world.Settings().IsDirty())
        throw std::runtime_error(world.Settings().Folder()
                                     ? "the stored settings could not be saved to " + world.Settings().Folder()->string()
                                     : std::string("the stored settings could not be saved: there is no data folder"));

    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance();
    const Engine::Ref<ScoreManager> scoreManager = ScoreManager::Instance();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    return fmt::format("level {}, score {}, best score {}, frames {}, simulated {:.2f} s, wall {:.2f} s",
                       levelManager->Level(), scoreManager->Score(), scoreManager->BestScore(),
                       world.FrameCount(), world.Time().UnscaledTime(), wall.count());
}
