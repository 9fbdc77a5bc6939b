#pragma once

#include "engine/core/Vector3.h"

namespace Engine {

class Collider;

// The first collider a cast met, valid until the next step or change of the scene.
struct RaycastHit {
    Collider* Hit = nullptr;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};
    float Distance = 0;  // from the start of the cast
};

}  // namespace Engine
