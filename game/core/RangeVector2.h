#pragma once

#include "engine/core/Vector2.h"
#include "game/core/RangeVector.h"

namespace Varidezeroz::Assistance {

class RangeVector2 : public RangeVector<Engine::Vector2> {
public:
    RangeVector2() = default;

    // x, then y, each between the corners' components, both ends included.
    Engine::Vector2 GetRandom() const override;
    Engine::Vector2 GetRandomPointOnLine() const override;
};

}  // namespace Varidezeroz::Assistance
