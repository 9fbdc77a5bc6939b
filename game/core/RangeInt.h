#pragma once

#include "game/core/Range.h"

namespace Engine {
class Random;
}

namespace Varidezeroz::Assistance {

class RangeInt : public Range<int> {
public:
    RangeInt() = default;
    RangeInt(int min, int max) : Range(min, max) {}

    // Uniform, Min included and Max excluded (Min when they are equal): from the given generator,
    // or the current world's shared one.
    int GetRandom(Engine::Random& random) const;
    int GetRandom() const override;
};

}  // namespace Varidezeroz::Assistance
