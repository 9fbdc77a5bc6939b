// Cost of a frame that makes and destroys one arrow-sized object, against how much else the world holds:
// templates kept as data, or idle scene objects nothing touches. Neither should change the figure.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class BenchFlight : public Engine::Behaviour {
public:
    float Speed = 30;
    void Update() override { GetTransform().Translate({0, 0, Speed * 0.016f}); }
};

class BenchTip : public Engine::Component {
public:
    float Damage = 1;
};

constexpr int LOADED_OBJECTS = 9000;
constexpr int OBJECTS_PER_TREE = 3;  // a root with two children

// Trees of three objects with one data component each, as templates or as idle scene objects.
void Load(Engine::World& world, int objects, bool asTemplates) {
    for (int tree = 0; tree < objects / OBJECTS_PER_TREE; ++tree) {
        const std::string name = "Piece" + std::to_string(tree);
        Engine::Ref<Engine::SceneObject> root = asTemplates ? world.CreateTemplate(name) : world.CreateObject(name);
        root->AddComponent<BenchTip>();
        for (int child = 1; child < OBJECTS_PER_TREE; ++child)
            world.CreateObject("Part", &root->GetTransform())->AddComponent<BenchTip>();
    }
}

void ArrowFrames(benchmark::State& state, bool asTemplates) {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Load(world, static_cast<int>(state.range(0)), asTemplates);
    for (auto _ : state) {
        Engine::Ref<Engine::SceneObject> arrow = world.CreateObject("Arrow");
        arrow->AddComponent<BenchFlight>();
        arrow->AddComponent<BenchTip>();
        world.Destroy(arrow);
        world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(arrow);
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

void BM_ArrowFrameWithTemplates(benchmark::State& state) { ArrowFrames(state, true); }
BENCHMARK(BM_ArrowFrameWithTemplates)->Arg(0)->Arg(LOADED_OBJECTS)->Unit(benchmark::kMicrosecond);

void BM_ArrowFrameWithIdleSceneObjects(benchmark::State& state) { ArrowFrames(state, false); }
BENCHMARK(BM_ArrowFrameWithIdleSceneObjects)->Arg(0)->Arg(LOADED_OBJECTS)->Unit(benchmark::kMicrosecond);

}  // namespace
