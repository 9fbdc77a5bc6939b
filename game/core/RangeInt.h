#pragma once

#include "game/core/Range.h"

namespace Varidezeroz::Assistance {

class RangeInt : public Range<int> {
public:
    RangeInt() = default;
    RangeInt(int min, int max) : Range(min, max) {}

    // Uniform from the shared generator, Min included and Max excluded (Min when they are equal).
    int GetRandom() const override;
};

}  // namespace Varidezeroz::Assistance
