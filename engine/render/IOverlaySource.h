#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class OverlayDrawList;

// Something drawn over the scene each rendered frame (the UI, debug tools): it appends its
// triangles for a screen of the given size in pixels. Sources draw in the order they were added.
class IOverlaySource {
public:
    virtual ~IOverlaySource() = default;
    virtual void FillOverlay(OverlayDrawList& list, Vector2 screenPixels) = 0;
};

}  // namespace Engine
