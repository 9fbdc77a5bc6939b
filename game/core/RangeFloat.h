#pragma once

#include "game/core/Range.h"

namespace Varidezeroz::Assistance {

class RangeFloat : public Range<float> {
public:
    RangeFloat() = default;
    RangeFloat(float min, float max) : Range(min, max) {}

    // Uniform from the shared generator, both ends included.
    float GetRandom() const override;
    float Clamp(float value) const;
};

}  // namespace Varidezeroz::Assistance
