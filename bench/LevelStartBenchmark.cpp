// Cost of starting a level in the game's level spine: the level manager completes the
// won level, the level controller clears it and generates the next level object from a
// 300-object template, and the frame that follows destroys the old level and starts the
// new one.
#include "CountingAllocator.h"
#include "LevelTemplate.h"
#include "engine/core/Log.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/LevelController.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Engine::Ref;
using Engine::SceneObject;

// A level template as the level generator places it: its first group is the
// "Beginning" point and its last the "Ending" point, 60 units along +Z.
Ref<SceneObject> MakeLevel(Engine::World& world, const std::string& name) {
    Ref<SceneObject> level = BenchLevel::MakeLevelTemplate(world, name);
    Engine::Transform& root = level->GetTransform();
    root.GetChild(0).GetSceneObject().SetName(Varidezeroz::Core::DoublePointInterval::DEFAULT_BEGINNING_POINT_NAME);
    Engine::Transform& ending = root.GetChild(root.ChildCount() - 1);
    ending.GetSceneObject().SetName(Varidezeroz::Core::DoublePointInterval::DEFAULT_ENDING_POINT_NAME);
    ending.SetLocalPosition({0, 0, 60});
    return level;
}

// The managers of the archery scene, built in code: level state machine, score and level
// controller on "Managers"; provider, collector, generator and manager on "Level Generation".
struct LevelSpine {
    explicit LevelSpine(Engine::World& world) {
        const Ref<SceneObject> levelA = MakeLevel(world, "Level A");
        const Ref<SceneObject> levelB = MakeLevel(world, "Level B");
        Engine::World::LoadScope scope(world);
        const Ref<SceneObject> managers = world.CreateObject("Managers");
        LevelManager = managers->AddComponent<::LevelManager>();
        managers->AddComponent<ScoreManager>();
        managers->AddComponent<LevelController>();
        const Ref<SceneObject> generation = world.CreateObject("Level Generation", &managers->GetTransform());
        const Ref<LevelProvider> provider = generation->AddComponent<LevelProvider>();
        provider->SetLevels({levelA, levelB});
        provider->SetSelector(Ref<LevelSelectorAdapter>(selector.get()));
        generation->AddComponent<LevelGenerator>()->SetCollector(
            generation->AddComponent<Varidezeroz::Core::DefaultCollector>());
        generation->AddComponent<LevelGenerationManager>()->SetProvider(provider);
    }

    std::unique_ptr<LevelSelectorAdapter> selector = std::make_unique<LevelSelectorAdapter>();
    Ref<::LevelManager> LevelManager;
};

constexpr float FRAME_TIME = 1.0f / 60.0f;

// From the completion of a won level to the next level object being live, the old one
// destroyed at the end of that frame.
void BM_LevelStart(benchmark::State& state) {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    LevelSpine spine(world);
    world.Step(FRAME_TIME);  // the first level is generated on the first frame
    long allocations = 0;
    for (auto _ : state) {
        const long before = BenchAllocations::count;
        spine.LevelManager->StartLevel();
        spine.LevelManager->WinLevel();
        spine.LevelManager->CompleteLevel();
        world.Step(FRAME_TIME);
        allocations += BenchAllocations::count - before;
    }
    // Two templates, one level object and the two manager objects.
    if (world.ObjectCount() != 3 * BenchLevel::OBJECTS + 2) state.SkipWithError("old level objects were not destroyed");
    state.counters["allocs/object"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * BenchLevel::OBJECTS);
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

}  // namespace
