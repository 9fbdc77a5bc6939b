#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

// The shared pseudo-random generator (xorshift128). Its state can be saved and swapped so a
// caller can run a private reproducible sequence without disturbing the shared one.
class Random {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Seeded with 0 so runs repeat unless something reseeds.
    Random();

    void InitState(int seed);
    State GetState() const;
    // Throws std::invalid_argument for the all-zero state, on which xorshift yields 0 forever.
    void SetState(State newState);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between the bounds, both ends included; the bounds may come in either order.
    float Range(float min, float max);
    // Uniform from min included to max excluded; min when they are equal. With max < min the
    // range mirrors: a value in (max, min], so min is still included and max still excluded.
    int Range(int min, int max);

    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

private:
    // Uniform in [0, bound) without modulo bias; bound must be non-zero.
    std::uint32_t Below(std::uint32_t bound);

    State state;
};

}  // namespace Engine
