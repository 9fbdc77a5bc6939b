#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Varidezeroz::Core {

// Working entry of one choice: a candidate, its position in the candidate list and
// the number of positions since it was last chosen (0 if never).
struct PieceWithDistance {
    Engine::Ref<Engine::SceneObject> Template;
    int Index = 0;
    int Distance = 0;
};

}  // namespace Varidezeroz::Core
