// Cost of reading world placement deep in a hierarchy, as a renderer or a physics sync does every frame.
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int DEPTH = 8;  // the leaf has this many ancestors
constexpr int READS_PER_FRAME = 10000;

// A root and DEPTH levels below it, each offset, turned and scaled so every level does real work.
class Chain {
public:
    Chain() {
        world.Log().SetDefaultSinkEnabled(false);
        Engine::Transform* parent = nullptr;
        for (int level = 0; level <= DEPTH; ++level) {
            Engine::Transform& t = world.CreateObject("Level" + std::to_string(level), parent)->GetTransform();
            t.SetLocalPosition({1.0f + static_cast<float>(level), 0.5f, 2.0f});
            t.SetLocalRotation(Engine::Quaternion::Euler(10.0f * static_cast<float>(level), 25.0f, 5.0f));
            t.SetLocalScale({1.1f, 0.9f, 1.0f});
            levels.push_back(&t);
            parent = &t;
        }
    }

    Engine::Transform& Leaf() { return *levels.back(); }
    // One ancestor per frame, cycling from the root down, so the dirty region varies in size.
    void MoveAncestor(int frame) {
        Engine::Transform& ancestor = *levels[static_cast<std::size_t>(frame % DEPTH)];
        ancestor.SetLocalPosition(ancestor.LocalPosition() + Engine::Vector3{0.01f, 0.0f, 0.0f});
    }

private:
    Engine::World world;
    std::vector<Engine::Transform*> levels;
};

// The leaf's version moves on once per recomputation of its placement, so it counts them for free.
void CountRecomputations(benchmark::State& state, std::uint64_t versionBefore, std::uint64_t versionAfter) {
    state.counters["recomputes_per_frame"] =
        static_cast<double>(versionAfter - versionBefore) / static_cast<double>(state.iterations());
}

void BM_LeafPositionAfterAncestorMove(benchmark::State& state) {
    Chain chain;
    const std::uint64_t versionBefore = chain.Leaf().Version();
    int frame = 0;
    for (auto _ : state) {
        chain.MoveAncestor(frame++);
        for (int i = 0; i < READS_PER_FRAME; ++i) benchmark::DoNotOptimize(chain.Leaf().Position());
    }
    state.SetItemsProcessed(state.iterations() * READS_PER_FRAME);
    CountRecomputations(state, versionBefore, chain.Leaf().Version());
}
BENCHMARK(BM_LeafPositionAfterAncestorMove)->Unit(benchmark::kMicrosecond);

void BM_LeafPositionUnchanged(benchmark::State& state) {
    Chain chain;
    const std::uint64_t versionBefore = chain.Leaf().Version();
    for (auto _ : state)
        for (int i = 0; i < READS_PER_FRAME; ++i) benchmark::DoNotOptimize(chain.Leaf().Position());
    state.SetItemsProcessed(state.iterations() * READS_PER_FRAME);
    CountRecomputations(state, versionBefore, chain.Leaf().Version());
}
BENCHMARK(BM_LeafPositionUnchanged)->Unit(benchmark::kMicrosecond);

// What a renderer reads: the whole matrix.
void BM_LeafMatrixUnchanged(benchmark::State& state) {
    Chain chain;
    for (auto _ : state)
        for (int i = 0; i < READS_PER_FRAME; ++i) benchmark::DoNotOptimize(chain.Leaf().LocalToWorldMatrix());
    state.SetItemsProcessed(state.iterations() * READS_PER_FRAME);
}
BENCHMARK(BM_LeafMatrixUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
