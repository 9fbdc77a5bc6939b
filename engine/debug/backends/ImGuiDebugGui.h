#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/UiVertex.h"

#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;

namespace Engine {

class LogConsole;
class LogHistory;
struct LogEntry;
class OverlayDrawList;
class StatsMonitor;
class Texture2D;
class World;

// Draws the debug tools with Dear ImGui into the render system's overlay: ImGui's triangles,
// clipped to their rectangles on the CPU, are drawn by our own renderer like the UI's, so the
// window, offscreen runs and screenshots show them alike. One ImGui context per world.
class ImGuiDebugGui {
public:
    ImGuiDebugGui();
    ~ImGuiDebugGui();
    ImGuiDebugGui(const ImGuiDebugGui&) = delete;
    ImGuiDebugGui& operator=(const ImGuiDebugGui&) = delete;

    void Draw(World& world, const LogHistory& history, const std::vector<LogConsole*>& consoles,
              const std::vector<StatsMonitor*>& monitors, OverlayDrawList& list, Vector2 screenPixels);
    // Whether a window of the latest frame covers the point (pixels from the bottom-left corner).
    bool CoversPoint(Vector2 pixels) const;
    void TypeText(const std::string& utf8);
    void EraseKey();

private:
    void FeedInput(World& world, Vector2 screenPixels);
    void DrawConsole(LogConsole& console, const LogHistory& history, int index, Vector2 screen);
    void DrawMonitor(const StatsMonitor& monitor, int index, Vector2 screen);
    void Emit(OverlayDrawList& list, float screenHeight);
    // The window being drawn, in pixels from the bottom-left corner.
    void NoteWindow(float screenHeight);

    ImGuiContext* context = nullptr;
    std::unique_ptr<Texture2D> fontAtlas;
    bool erasePending = false;
    std::vector<const LogEntry*> visibleLines;  // reused: the console's filtered lines
    std::vector<UiVertex> clipped;          // reused: one draw command's clipped triangles
    std::vector<float> plotted;             // reused: frame times in order, in milliseconds
    std::vector<Rect> windows;              // reused: the windows of the latest frame
};

}  // namespace Engine
