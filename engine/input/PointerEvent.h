#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// One thing that happened to a pointer, as a platform reports it. Positions are pixels with the
// origin at the bottom-left corner of the screen, y up.
struct PointerEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp };

    Kind EventKind = Kind::MouseMove;
    Vector2 Position;
    int Button = 0;    // mouse events: 0 left, 1 right, 2 middle
    int FingerId = 0;  // touch events
};

}  // namespace Engine
