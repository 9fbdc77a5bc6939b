/*
 * Folds a run's totals and the position and child count of every object in the loaded scenes into
 * one 64-bit number. The order of the Add calls is part of the result, so adding, dropping or
 * moving one changes the hash of an unchanged run.
 */
#include "app/StateHash.h"

#include "engine/core/FloatBits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <vector>

std::uint64_t StateHash::Of(const Engine::World& world, const RunTotals& totals) {
    StateHash hash;
    // Widening through a signed type keeps the sign: -1 becomes eight 0xff bytes.
    for (const int number : {totals.Level, totals.Score, totals.BestScore, totals.Won, totals.Lost})
        hash.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
    hash.Add(totals.Frames);

    std::uint64_t objects = 0;
    std::vector<const Engine::Transform*> pending;  // depth first, the next one last
    for (const Engine::Scene* scene : world.LoadedScenes()) {
        const std::vector<Engine::SceneObject*>& roots = scene->Roots();
        // The stack pops its last entry first, so roots and children are pushed in reverse. With
        // roots A and B, and A1 and A2 under A, the visit goes A, A1, A2, B.
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.push_back(&(*root)->GetTransform());
        while (!pending.empty()) {
            const Engine::Transform& transform = *pending.back();
            pending.pop_back();
            ++objects;
            const Engine::Vector3 position = transform.Position();
            // The child count brings the shape of the tree into the hash: the same positions
            // nested differently feed in different numbers.
            hash.Add(static_cast<std::uint64_t>(transform.ChildCount()));
            hash.Add(position.x);
            hash.Add(position.y);
            hash.Add(position.z);
            const std::vector<Engine::Transform*>& children = transform.Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
        }
    }
    hash.Add(objects);
    return hash.value;
}

std::string StateHash::Text(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

void StateHash::Add(std::uint64_t number) {
    // Bytes are taken by shifting, lowest first, so the machine's byte order plays no part: 0x0102
    // feeds in 02, 01 and then six zeros.
    for (int byte = 0; byte < 8; ++byte) {
        value ^= (number >> (8 * byte)) & 0xffu;
        value *= PRIME;
    }
}

void StateHash::Add(float number) { Add(static_cast<std::uint64_t>(Engine::FloatBits(number))); }
