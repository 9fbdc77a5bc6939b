#pragma once

#include "engine/debug/IDebugGuiBackend.h"

#include <cstddef>
#include <string>

namespace Engine {

// The debug GUI of headless runs: it draws nothing and its windows cover no point, and it
// records what it was asked, so tests can see what a window would have shown.
class NullDebugGuiBackend final : public IDebugGuiBackend {
public:
    // Frames the tools asked to draw, and how many consoles and monitors the latest one had.
    int DrawnFrames() const { return drawnFrames; }
    std::size_t LatestConsoles() const { return latestConsoles; }
    std::size_t LatestMonitors() const { return latestMonitors; }
    // Everything typed so far, and the erase key presses.
    const std::string& TypedText() const { return typed; }
    int ErasePresses() const { return erasePresses; }

    void Draw(World& world, const LogHistory& history, const std::vector<LogConsole*>& consoles,
              const std::vector<StatsMonitor*>& monitors, OverlayDrawList& list, Vector2 screenPixels) override;
    bool CoversPoint(Vector2) const override { return false; }
    void TypeText(const std::string& utf8) override { typed += utf8; }
    void EraseKey() override { ++erasePresses; }

private:
    int drawnFrames = 0;
    std::size_t latestConsoles = 0;
    std::size_t latestMonitors = 0;
    std::string typed;
    int erasePresses = 0;
};

}  // namespace Engine
