#pragma once

#include "game/core/Range.h"

namespace Engine {
class Random;
}

namespace Varidezeroz::Assistance {

class RangeFloat : public Range<float> {
public:
    RangeFloat() = default;
    RangeFloat(float min, float max) : Range(min, max) {}

    // Uniform, both ends included: from the given generator, or the current world's shared one.
    float GetRandom(Engine::Random& random) const;
    float GetRandom() const override;
    float Clamp(float value) const;
};

}  // namespace Varidezeroz::Assistance
