#pragma once

#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

class LogConsole;
class LogHistory;
class OverlayDrawList;
class StatsMonitor;
class World;

// What the debug tools are drawn with. Each drawn frame the tools hand it the shown consoles
// and monitors; it adds their windows to the overlay and remembers where they were placed.
// It is only asked to draw while a tool is shown.
class IDebugGuiBackend {
public:
    virtual ~IDebugGuiBackend() = default;

    virtual void Draw(World& world, const LogHistory& history, const std::vector<LogConsole*>& consoles,
                      const std::vector<StatsMonitor*>& monitors, OverlayDrawList& list, Vector2 screenPixels) = 0;
    // Whether a window of the latest drawn frame covers the point (pixels from the bottom-left).
    virtual bool CoversPoint(Vector2 pixels) const = 0;
    // Text typed on a keyboard, and a press of its erase key, for the focused text field.
    virtual void TypeText(const std::string& utf8) = 0;
    virtual void EraseKey() = 0;
};

}  // namespace Engine
