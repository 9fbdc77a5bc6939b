/*
 * Counts the draw requests and keeps the sizes of the latest lists, leaving the world, history and
 * overlay untouched.
 */
#include "engine/debug/backends/NullDebugGuiBackend.h"

namespace Engine {

void NullDebugGuiBackend::Draw(World&, const LogHistory&, const std::vector<LogConsole*>& consoles,
                               const std::vector<StatsMonitor*>& monitors, OverlayDrawList&, Vector2) {
    ++drawnFrames;
    latestConsoles = consoles.size();
    latestMonitors = monitors.size();
}

}  // namespace Engine
