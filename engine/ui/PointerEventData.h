#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// One pointer event as the UI event system hands it to an element. Positions are screen
// pixels with the origin at the bottom-left corner.
class PointerEventData {
public:
    // Touches have their finger id; the mouse is pointer 0.
    int PointerId = 0;
    Vector2 Position;
    // Where this pointer went down.
    Vector2 PressPosition;
    // Movement since this pointer's previous event.
    Vector2 Delta;
};

}  // namespace Engine
