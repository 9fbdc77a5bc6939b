#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/debug/IDebugGuiBackend.h"
#include "engine/render/UiVertex.h"

#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;

namespace Engine {

struct LogEntry;
class Texture2D;

// Draws the debug tools with Dear ImGui into the render system's overlay: ImGui's triangles,
// clipped to their rectangles on the CPU, are drawn by our own renderer like the UI's, so the
// window, offscreen runs and screenshots show them alike. One ImGui context per world, made
// when a tool is first drawn or typed into, so a world whose tools stay hidden pays nothing.
class ImGuiDebugGuiBackend final : public IDebugGuiBackend {
public:
    ImGuiDebugGuiBackend();
    ~ImGuiDebugGuiBackend() override;
    ImGuiDebugGuiBackend(const ImGuiDebugGuiBackend&) = delete;
    ImGuiDebugGuiBackend& operator=(const ImGuiDebugGuiBackend&) = delete;

    void Draw(World& world, const LogHistory& history, const std::vector<LogConsole*>& consoles,
              const std::vector<StatsMonitor*>& monitors, OverlayDrawList& list, Vector2 screenPixels) override;
    bool CoversPoint(Vector2 pixels) const override;
    void TypeText(const std::string& utf8) override;
    void EraseKey() override;

private:
    // Makes the context and the font atlas on first use and makes the context current.
    void UseContext();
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
    std::vector<UiVertex> clipped;              // reused: one draw command's clipped triangles
    std::vector<float> plotted;                 // reused: frame times in order, in milliseconds
    std::vector<Rect> windows;                  // reused: the windows of the latest frame
};

}  // namespace Engine
