#pragma once

#include "engine/input/PointerEvent.h"

#include <vector>

namespace Engine {

// Where pointer input comes from: the platform's window events, or a script for tests and
// the autoplay driver. The input service polls it once per frame at the input step.
class PointerSource {
public:
    virtual ~PointerSource() = default;

    // Appends the events due by realTime (seconds since start-up, unscaled), oldest first.
    virtual void Poll(double realTime, std::vector<PointerEvent>& due) = 0;
    // The screen's density in dots per inch as the platform reports it; may be 0 or nonsense,
    // which the input service replaces.
    virtual float ReportedDpi() const = 0;
};

}  // namespace Engine
