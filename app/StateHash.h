#pragma once

#include "app/RunTotals.h"

#include <cstdint>
#include <string>

namespace Engine {
class World;
}

// A fingerprint of the deterministic state at the end of a run, so two runs of the same build
// can be told apart or found equal: a 64-bit FNV-1a hash over, in this order,
//   the level, the score, the best score, the levels won and lost, the frame count;
//   then every scene object of the loaded scenes (active or not; templates are not in a scene),
//   in hierarchy order (scenes in load order, roots in order, each object before its children):
//   its number of children and the exact bits of its world position x, y and z;
//   then the number of objects.
// Wall time and anything else that differs between equal runs stays out.
class StateHash {
public:
    static std::uint64_t Of(const Engine::World& world, const RunTotals& totals);
    // Sixteen lower-case hexadecimal digits.
    static std::string Text(std::uint64_t hash);

private:
    void Add(std::uint64_t value);
    void Add(float value);

    std::uint64_t value = OFFSET_BASIS;

    static constexpr std::uint64_t OFFSET_BASIS = 14695981039346656037ull;
    static constexpr std::uint64_t PRIME = 1099511628211ull;
};
