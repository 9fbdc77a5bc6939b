// The skin blend over the real archery scene on level 12 (its setters and the interface's):
// the cost of one blend step that every setter answers, and the allocations of a frame when no
// blend runs.
#include "CountingAllocator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystems.h"
#include "game/level/StartingLevel.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;

// The archery scene started on level 12, its first blend over.
class SkinScene {
public:
    SkinScene() : content(world, ARCHERY_CONTENT_DIR) {
        world.Log().SetDefaultSinkEnabled(false);
        content.LoadProject();
        Engine::PlatformSystems::Install(world);
        StartingLevel::Set(world, 12);
        content.LoadScene("scenes/archery.json");
        for (int i = 0; i < 120; ++i) world.Step(FRAME_TIME);
    }
    int Setters() const {
        std::vector<Engine::Ref<SkinSetter>> setters, found;
        for (Engine::Scene* scene : world.LoadedScenes())
            for (Engine::SceneObject* root : scene->Roots()) {
                root->GetComponentsInChildren(found, true);
                setters.insert(setters.end(), found.begin(), found.end());
            }
        return static_cast<int>(setters.size());
    }

    Engine::World world;
    Engine::ContentLibrary content;
};

// One change of no time: one blended skin made and announced, then the active skin; every setter
// writes once.
void BlendStepOverTheScene(benchmark::State& state) {
    SkinScene scene;
    const Engine::Ref<SkinsManager> skins = SkinsManager::Instance();
    int next = 0;
    long steps = 0;
    const long before = BenchAllocations::count;
    for (auto _ : state) {
        next = (next + 1) % static_cast<int>(skins->Skins().size());
        skins->ChangeSkin(skins->Skins()[static_cast<std::size_t>(next)], 0.0f);
        ++steps;
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(BenchAllocations::count - before) / static_cast<double>(steps);
    state.counters["setters"] = scene.Setters();
}
BENCHMARK(BlendStepOverTheScene)->Unit(benchmark::kMicrosecond);

// Frames of the waiting scene, no blend running: the skins add no allocation of their own.
void AllocationsPerIdleFrame(benchmark::State& state) {
    SkinScene scene;
    long frames = 0;
    const long before = BenchAllocations::count;
    for (auto _ : state) {
        scene.world.Step(FRAME_TIME);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(BenchAllocations::count - before) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
