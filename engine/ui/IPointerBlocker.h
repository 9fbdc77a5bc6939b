#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// Something drawn over the UI that takes the pointer where it covers the screen (the debug
// tools): a press there reaches no UI target.
class IPointerBlocker {
public:
    virtual ~IPointerBlocker() = default;
    virtual bool CoversPoint(Vector2 pixels) const = 0;
};

}  // namespace Engine
