// Frame cost of running position tweens: a world of 1 000 objects, some of them tweened
// towards far-off points over a length no run reaches, stepped one frame per iteration.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int OBJECTS = 1000;
constexpr float FRAME = 1.0f / 60.0f;

void PositionTweensPerFrame(benchmark::State& state) {
    Engine::World world;
    Engine::TweenService& tweens = Engine::TweenService::Install(world);
    const auto tweened = static_cast<int>(state.range(0));
    for (int i = 0; i < OBJECTS; ++i) {
        auto object = world.CreateObject("Tweened");
        if (i < tweened) tweens.Move(object->GetTransform(), {static_cast<float>(i), 10, 100}, 1e6f);
    }
    world.Step(FRAME);
    for (auto _ : state) world.Step(FRAME);
    if (tweens.ActiveCount() != static_cast<std::size_t>(tweened)) state.SkipWithError("a tween ended during the run");
    state.counters["tweens"] = static_cast<double>(tweened);
}

}  // namespace

// 0 tweens: the same world's frame without the tween work.
BENCHMARK(PositionTweensPerFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
