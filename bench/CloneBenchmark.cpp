// Cost of copying a level-sized template: 300 objects, three components each.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Stop {
    Engine::Vector3 Position;
    float Wait = 0;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Wait", Wait);
    }
};

class BenchMover : public Engine::Behaviour {
public:
    float Speed = 4;
    Engine::Vector3 Direction{0, 0, 1};
    std::vector<Stop> Stops{{}, {}};
    Engine::Ref<Engine::SceneObject> Target;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Speed", Speed);
        v.Field("Direction", Direction);
        v.Field("Stops", Stops);
        v.Field("Target", Target);
    }
};

class BenchTrigger : public Engine::Behaviour {
public:
    bool Once = true;
    std::string Label = "trigger";
    Engine::Ref<BenchMover> Mover;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Once", Once);
        v.Field("Label", Label);
        v.Field("Mover", Mover);
    }
};

class BenchShape : public Engine::Component {
public:
    Engine::Vector3 Size{1, 1, 1};
    int Kind = 0;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Size", Size);
        v.Field("Kind", Kind);
    }
};

ENGINE_REGISTER_TYPE(BenchMover);
ENGINE_REGISTER_TYPE(BenchTrigger);
ENGINE_REGISTER_TYPE(BenchShape);

constexpr int GROUPS = 13;
constexpr int PIECES_PER_GROUP = 22;  // 1 root + 13 groups + 286 pieces = 300 objects

void Equip(Engine::SceneObject& object, Engine::SceneObject& target) {
    auto mover = object.AddComponent<BenchMover>();
    mover->Target = Engine::Ref<Engine::SceneObject>(&target);
    object.AddComponent<BenchTrigger>()->Mover = mover;
    object.AddComponent<BenchShape>();
}

Engine::Ref<Engine::SceneObject> MakeLevelTemplate(Engine::World& world) {
    Engine::Ref<Engine::SceneObject> root = world.CreateTemplate("Level");
    Equip(*root.Get(), *root.Get());
    for (int g = 0; g < GROUPS; ++g) {
        auto group = world.CreateObject("Group" + std::to_string(g), &root->GetTransform());
        Equip(*group.Get(), *root.Get());
        for (int p = 0; p < PIECES_PER_GROUP; ++p) {
            auto piece = world.CreateObject("Piece" + std::to_string(p), &group->GetTransform());
            piece->GetTransform().SetLocalPosition({static_cast<float>(p), 0, static_cast<float>(g)});
            Equip(*piece.Get(), *group.Get());
        }
    }
    return root;
}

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
    state.counters["objects"] = 1 + GROUPS + GROUPS * PIECES_PER_GROUP;
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

// The copy alone: destruction happens with the clock stopped.
void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::Ref<Engine::SceneObject> level = MakeLevelTemplate(world);
    for (auto _ : state) {
        Engine::Ref<Engine::SceneObject> copy = world.Instantiate(*level.Get());
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.Destroy(copy);
        world.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
