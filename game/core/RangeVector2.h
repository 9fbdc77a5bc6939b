#pragma once

#include "engine/core/Vector2.h"
#include "game/core/RangeVector.h"

namespace Varidezeroz::Assistance {

class RangeVector2 : public RangeVector<Engine::Vector2> {
public:
    RangeVector2() = default;

    // x, then y, each between the corners' components, both ends included. From the given
    // generator, or the current world's shared one.
    Engine::Vector2 GetRandom(Engine::Random& random) const { return DrawEachComponent(random, 2); }
    Engine::Vector2 GetRandomPointOnLine(Engine::Random& random) const { return DrawOnLine(random); }
    Engine::Vector2 GetRandom() const override;
    Engine::Vector2 GetRandomPointOnLine() const override;
};

}  // namespace Varidezeroz::Assistance
