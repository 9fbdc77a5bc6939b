#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// Where a touch is in its life during the current frame.
enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // down, not moved this frame
    Ended,       // lifted this frame; gone from the list next frame
};

// One finger on the screen. The finger id stays the same for the whole contact, whatever
// happens to the other fingers.
struct Touch {
    int FingerId = 0;
    Vector2 Position;  // pixels, origin at the bottom-left corner, y up
    TouchPhase Phase = TouchPhase::Began;
};

}  // namespace Engine
