#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/debug/IDebugGuiBackend.h"
#include "engine/debug/LogHistory.h"
#include "engine/render/IOverlaySource.h"
#include "engine/ui/IPointerBlocker.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class LogConsole;
class StatsMonitor;
class World;

// The debug tools of one world. It keeps the log's history from installation on and, when the
// render system draws a frame, draws the live log consoles and statistics monitors over the UI
// (it is an overlay source added after the UI's). The pointer reaches the tools from the input
// service, and a press on a shown tool's window reaches no UI element beneath (it blocks the UI's
// pointer there); typed text reaches the console's filter through TypeText. With no tool live it
// does nothing per frame, and without a render backend it never draws. The GUI backend draws the
// tools' windows (Dear ImGui in a window, a null one headless).
class DebugToolsSystem final : public WorldSystem, public IOverlaySource, public IPointerBlocker {
public:
    DebugToolsSystem(World& world, std::unique_ptr<IDebugGuiBackend> gui);
    ~DebugToolsSystem() override;
    DebugToolsSystem(const DebugToolsSystem&) = delete;
    DebugToolsSystem& operator=(const DebugToolsSystem&) = delete;

    // Adds the tools on the GUI backend to the world, after the render system's other sources,
    // over the UI's pointer targets; a world that has them already refuses a second
    // (std::logic_error).
    static DebugToolsSystem& Install(World& world, std::unique_ptr<IDebugGuiBackend> gui);
    static DebugToolsSystem* Find(World& world);

    const LogHistory& History() const { return history; }
    const std::vector<LogConsole*>& Consoles() const { return consoles; }
    const std::vector<StatsMonitor*>& Monitors() const { return monitors; }
    bool AnyToolShown() const { return !consoles.empty() || !monitors.empty(); }
    // Whether a shown tool's window, as the latest drawn frame placed it, covers the point.
    bool CoversPoint(Vector2 pixels) const override;

    // Text typed on a keyboard, and a press of its erase key, for the focused text field.
    void TypeText(const std::string& utf8);
    void EraseKey();

    void FillOverlay(OverlayDrawList& list, Vector2 screenPixels) override;
    void OnComponentLive(Component& component) override;
    void OnComponentNotLive(Component& component) override;

private:
    World& world;
    LogHistory history;
    std::vector<LogConsole*> consoles;
    std::vector<StatsMonitor*> monitors;
    std::unique_ptr<IDebugGuiBackend> gui;
};

}  // namespace Engine
