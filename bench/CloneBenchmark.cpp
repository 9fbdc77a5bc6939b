// Cost of copying a level-sized template: 300 objects, three components each.
#include "CountingAllocator.h"
#include "LevelTemplate.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

using BenchLevel::MakeLevelTemplate;
using BenchLevel::OBJECTS;

// One copy of the template made, then destroyed at the end of a frame, so the world stays the same size.
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::Ref<Engine::SceneObject> level = MakeLevelTemplate(world);
    for (auto _ : state) {
        Engine::Ref<Engine::SceneObject> copy = world.Instantiate(*level.Get());
        benchmark::DoNotOptimize(copy);
        world.Destroy(copy);
        world.Step(1.0f / 60.0f);
    }
    state.counters["objects"] = OBJECTS;
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

// The copy alone: destruction happens with the clock stopped.
void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::Ref<Engine::SceneObject> level = MakeLevelTemplate(world);
    long copyAllocations = 0;
    for (auto _ : state) {
        const long before = BenchAllocations::count;
        Engine::Ref<Engine::SceneObject> copy = world.Instantiate(*level.Get());
        copyAllocations += BenchAllocations::count - before;
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.Destroy(copy);
        world.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    // Heap blocks per cloned scene object (its transform and three components included).
    state.counters["allocs/object"] =
        static_cast<double>(copyAllocations) / static_cast<double>(state.iterations() * OBJECTS);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
