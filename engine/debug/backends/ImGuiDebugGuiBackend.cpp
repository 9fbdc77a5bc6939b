/*
 * Builds the console and statistics windows with ImGui and turns the result into overlay
 * triangles. A drawn frame makes this world's context current, feeds it time, pointer and erase
 * key, builds the windows, renders, and then clips and converts ImGui's triangles for the overlay
 * list. Typed text and the erase key arrive between frames and wait for the next one. ImGui
 * measures y down from the top while the engine measures it up from the bottom, so the pointer,
 * the noted window rectangles and the vertices are each flipped on the way through.
 */
#include "engine/debug/backends/ImGuiDebugGuiBackend.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/LogHistory.h"
#include "engine/debug/StatsMonitor.h"
#include "engine/input/InputService.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture2D.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace Engine {

namespace {

// A slot in ImGui's KeysDown array: UseContext maps Backspace to it and FeedInput sets it.
constexpr int ERASE_KEY = 8;
// ImGui's built-in font is drawn for desktop screens; phones want it larger.
constexpr float FONT_SCALE = 1.5f;
constexpr float MARGIN = 8.0f;
constexpr float TOP_CLEAR = 0.1f;

// Info leaves the switch and takes the light grey at the end, as a value outside the listed levels
// would.
ImVec4 LevelColour(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return {1.0f, 0.85f, 0.25f, 1.0f};
        case LogLevel::Error: return {1.0f, 0.35f, 0.3f, 1.0f};
        case LogLevel::Debug: return {0.6f, 0.6f, 0.6f, 1.0f};
        case LogLevel::Info: break;
    }
    return {0.9f, 0.9f, 0.9f, 1.0f};
}

// ImGui's vertex in our overlay's space: y up from the bottom.
UiVertex ToOverlay(const ImDrawVert& v, float screenHeight) {
    UiVertex out;
    // On a screen 800 high, ImGui's y of 100 becomes 700.
    out.Position = {v.pos.x, screenHeight - v.pos.y, 0.0f};
    // The packed colour holds red in its lowest byte and alpha in its highest, so 0xFF0000FF is
    // opaque red.
    out.Color = Color32{static_cast<std::uint8_t>(v.col & 0xFF), static_cast<std::uint8_t>((v.col >> 8) & 0xFF),
                        static_cast<std::uint8_t>((v.col >> 16) & 0xFF), static_cast<std::uint8_t>(v.col >> 24)};
    out.Uv0 = {v.uv.x, v.uv.y};
    return out;
}

ImDrawVert Lerp(const ImDrawVert& a, const ImDrawVert& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    ImDrawVert out;
    out.pos = {mix(a.pos.x, b.pos.x), mix(a.pos.y, b.pos.y)};
    out.uv = {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)};
    // The channels are mixed one by one, since mixing the packed number would carry from one
    // colour into the next. Adding 0.5 rounds to nearest: halfway between 0 and 255 is 127.5,
    // stored as 128.
    out.col = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float channel =
            mix(static_cast<float>((a.col >> shift) & 0xFF), static_cast<float>((b.col >> shift) & 0xFF));
        out.col |= static_cast<ImU32>(channel + 0.5f) << shift;
    }
    return out;
}

// Cuts a polygon by one edge of the clip rectangle: keeps the side where inside() holds.
template <class Inside, class Cross>
int ClipEdge(const ImDrawVert* in, int count, ImDrawVert* out, Inside inside, Cross crossing) {
    // Walks the sides from a to b: a corner inside is kept, and a side that changes sides adds its
    // crossing point. A convex polygon so gains at most one corner per cut. The input and output
    // arrays must differ, and an empty polygon skips the loop, so the remainder never divides by
    // zero.
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const ImDrawVert& a = in[i];
        const ImDrawVert& b = in[(i + 1) % count];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out[written++] = a;
        if (aIn != bIn) out[written++] = Lerp(a, b, crossing(a, b));
    }
    return written;
}

// A triangle clipped to the rectangle, as a fan of at most seven corners; returns the count.
int ClipTriangle(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c, const ImVec4& clip,
                 std::array<ImDrawVert, 9>& result) {
    std::array<ImDrawVert, 9> scratch{};
    result = {a, b, c};
    int count = 3;
    // The fraction of the way to the edge: from 10 to 30 with the edge at 15 gives 0.25. It is
    // asked only when the two ends lie on different sides, so the divisor is not zero.
    const auto along = [](float from, float to, float edge) { return (edge - from) / (to - from); };
    // The four cuts take turns between the two arrays, left, right, top and bottom; an even number
    // of them leaves the final polygon in result.
    count = ClipEdge(
        result.data(), count, scratch.data(), [&](const ImDrawVert& v) { return v.pos.x >= clip.x; },
        [&](const ImDrawVert& p, const ImDrawVert& q) { return along(p.pos.x, q.pos.x, clip.x); });
    count = ClipEdge(
        scratch.data(), count, result.data(), [&](const ImDrawVert& v) { return v.pos.x <= clip.z; },
        [&](const ImDrawVert& p, const ImDrawVert& q) { return along(p.pos.x, q.pos.x, clip.z); });
    count = ClipEdge(
        result.data(), count, scratch.data(), [&](const ImDrawVert& v) { return v.pos.y >= clip.y; },
        [&](const ImDrawVert& p, const ImDrawVert& q) { return along(p.pos.y, q.pos.y, clip.y); });
    count = ClipEdge(
        scratch.data(), count, result.data(), [&](const ImDrawVert& v) { return v.pos.y <= clip.w; },
        [&](const ImDrawVert& p, const ImDrawVert& q) { return along(p.pos.y, q.pos.y, clip.w); });
    return count;
}

// ImGui's clip rectangle is two corners, not a corner and a size: x and y are the left and top, z
// and w the right and bottom.
bool Inside(const ImDrawVert& v, const ImVec4& clip) {
    return v.pos.x >= clip.x && v.pos.x <= clip.z && v.pos.y >= clip.y && v.pos.y <= clip.w;
}

}  // namespace

// ImGui works on one global current context, so with a context per world this has to run before
// other ImGui calls, or they would land in another world's windows.
void ImGuiDebugGuiBackend::UseContext() {
    if (context) {
        ImGui::SetCurrentContext(context);
        return;
    }
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    io.FontGlobalScale = FONT_SCALE;
    io.KeyMap[ImGuiKey_Backspace] = ERASE_KEY;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4.0f;

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas, which ImGui needs before its first frame. The pixels remain
    // ImGui's, so they are copied into the texture below.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // ImGui's row 0 is its top row and its v runs down; kept as rows 0 up, v reads the same rows.
    fontAtlas = std::make_unique<Texture2D>(width, height, false, true);
    fontAtlas->SetName("ImGui font atlas");
    fontAtlas->Wrap = Texture2D::WrapMode::Clamp;
    std::vector<Color32> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = Color32{pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]};
    fontAtlas->SetPixels32(std::move(texels));
    fontAtlas->Apply();
    // ImGui hands this pointer back with its draw commands, and Emit casts it to a Texture2D
    // again; the texture must therefore live as long as the context draws.
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontAtlas.get()));
}

ImGuiDebugGuiBackend::ImGuiDebugGuiBackend() = default;

ImGuiDebugGuiBackend::~ImGuiDebugGuiBackend() {
    // The context is still null when nothing was ever drawn or typed.
    if (context) ImGui::DestroyContext(context);
}

bool ImGuiDebugGuiBackend::CoversPoint(Vector2 pixels) const {
    return std::any_of(windows.begin(), windows.end(),
                       [pixels](const Rect& window) { return window.Contains(pixels); });
}

// Reads ImGui's current window, so it has to be called between Begin and End. ImGui gives the
// top-left corner, the rectangle wants the bottom-left: on a screen 800 high, a window at y 80
// that is 320 tall has its bottom at 400.
void ImGuiDebugGuiBackend::NoteWindow(float screenHeight) {
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    windows.push_back(Rect{position.x, screenHeight - position.y - size.y, size.x, size.y});
}

void ImGuiDebugGuiBackend::TypeText(const std::string& utf8) {
    // Text can arrive before the first draw, so the context may be made here; the characters then
    // queue in it until a text field reads them.
    UseContext();
    ImGui::GetIO().AddInputCharactersUTF8(utf8.c_str());
}

// Only raises a flag, which needs no context; FeedInput turns it into a key that is down for the
// next drawn frame.
void ImGuiDebugGuiBackend::EraseKey() { erasePending = true; }

void ImGuiDebugGuiBackend::FeedInput(World& world, Vector2 screen) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    // ImGui expects a time step above zero, so a frame without elapsed time counts as a
    // ten-thousandth of a second.
    io.DeltaTime = std::max(world.Time().UnscaledDeltaTime(), 1e-4f);
    io.KeysDown[ERASE_KEY] = erasePending;
    erasePending = false;
    if (const InputService* input = world.GetSystem<InputService>()) {
        const Vector2 pointer = input->PointerPosition();
        io.MousePos = {pointer.x, screen.y - pointer.y};
        // A press let go within the same frame would reach ImGui as no press at all: it is held
        // for this frame and released on the next, so a quick click clicks.
        io.MouseDown[0] = input->PointerHeld() || input->PointerWentDown();
    }
}

void ImGuiDebugGuiBackend::Draw(World& world, const LogHistory& history, const std::vector<LogConsole*>& consoles,
                                const std::vector<StatsMonitor*>& monitors, OverlayDrawList& list, Vector2 screen) {
    UseContext();
    // NewFrame reads the input, so it is fed first. The window list is emptied before the windows
    // note themselves, and Render must close the frame before Emit can read its triangles.
    FeedInput(world, screen);
    ImGui::NewFrame();
    windows.clear();
    for (std::size_t i = 0; i < consoles.size(); ++i) DrawConsole(*consoles[i], history, static_cast<int>(i), screen);
    for (std::size_t i = 0; i < monitors.size(); ++i) DrawMonitor(*monitors[i], static_cast<int>(i), screen);
    ImGui::Render();
    Emit(list, screen.y);
}

void ImGuiDebugGuiBackend::DrawConsole(LogConsole& console, const LogHistory& history, int index, Vector2 screen) {
    // Below the top tenth of the screen, where hidden areas may sit that switch the tools.
    ImGui::SetNextWindowPos({MARGIN, screen.y * TOP_CLEAR}, ImGuiCond_FirstUseEver);
    // Position and size apply only at the window's first appearance, so later dragging and
    // resizing stick; with no settings file they last as long as the context.
    ImGui::SetNextWindowSize({screen.x - 2 * MARGIN, screen.y * 0.4f}, ImGuiCond_FirstUseEver);
    ImGui::PushID(index);
    ImGui::SetNextWindowBgAlpha(0.85f);
    const bool consoleOpen = ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoCollapse);
    NoteWindow(screen.y);
    if (consoleOpen) {
        // Edits the console's own filter string, so the lines gathered below already follow what
        // was typed this frame.
        ImGui::InputTextWithHint("##filter", "filter", &console.Filter);
        ImGui::SameLine();
        ImGui::Checkbox("Follow", &console.AutoScroll);
        ImGui::Separator();
        ImGui::BeginChild("lines", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
        console.VisibleLines(history, visibleLines);
        ImGuiListClipper clipper;
        // Only the rows in view are submitted to ImGui, though the filter has gone through the
        // whole history.
        clipper.Begin(static_cast<int>(visibleLines.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                const LogEntry& line = *visibleLines[static_cast<std::size_t>(i)];
                ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(line.Level));
                // Printed as plain text rather than as a format string, so a percent sign in a
                // message does no harm.
                ImGui::TextUnformatted(line.Message.c_str(), line.Message.c_str() + line.Message.size());
                ImGui::PopStyleColor();
            }
        // The scroll range was measured before this frame's new lines, so a view that was at the
        // bottom still passes the test and moves down to them. Scrolling up fails it and leaves
        // the view where it is.
        if (console.AutoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // condition.
    ImGui::End();
    ImGui::PopID();
}

void ImGuiDebugGuiBackend::DrawMonitor(const StatsMonitor& monitor, int index, Vector2 screen) {
    const float height = 230.0f;
    // Sits at the bottom left: on a screen 800 high the top edge is at 800 - 230 - 8 = 562.
    ImGui::SetNextWindowPos({MARGIN, screen.y - height - MARGIN}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({std::min(screen.x - 2 * MARGIN, 420.0f), height}, ImGuiCond_FirstUseEver);
    ImGui::PushID(1000 + index);
    ImGui::SetNextWindowBgAlpha(0.85f);
    const bool monitorOpen = ImGui::Begin("Statistics", nullptr, ImGuiWindowFlags_NoCollapse);
    NoteWindow(screen.y);
    if (monitorOpen) {
        ImGui::Text("FPS %.1f   frame %.2f ms", monitor.FramesPerSecond(), monitor.LatestFrameTime() * 1000.0f);
        // Unrolls the ring of samples into time order. With a full ring of 120 whose oldest sample
        // is at 5, step 118 reads slot 123 % 120 = 3.
        plotted.clear();
        for (std::size_t i = 0; i < monitor.SampleCount(); ++i)
            plotted.push_back(monitor.FrameTimes()[(monitor.FirstSample() + i) % StatsMonitor::HISTORY] * 1000.0f);
        // The scale is fixed at 0 to 40 ms, so the graph's height means the same in each frame:
        // 16.7 ms reaches about 42 percent.
        ImGui::PlotLines("##frames", plotted.data(), static_cast<int>(plotted.size()), 0, "frame time (ms)", 0.0f,
                         40.0f, {ImGui::GetContentRegionAvail().x, 70.0f});
        ImGui::Text("objects %zu   draw calls %d", monitor.ObjectCount(), monitor.DrawCalls());
        if (monitor.HeapBytes() > 0)
            ImGui::Text("heap %.2f MB   this frame %+lld B",
                        static_cast<double>(monitor.HeapBytes()) / (1024.0 * 1024.0),
                        static_cast<long long>(monitor.HeapChange()));
        else
            ImGui::TextUnformatted("heap: not reported by this allocator");
    }
    ImGui::End();
    ImGui::PopID();
}

void ImGuiDebugGuiBackend::Emit(OverlayDrawList& list, float screenHeight) {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    std::array<ImDrawVert, 9> polygon{};
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& commands = *data->CmdLists[n];
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback) continue;  // the tools add none
            clipped.clear();
            const ImVec4& clip = command.ClipRect;
            // Three indices make a triangle. Adding to i instead of subtracting from the unsigned
            // count keeps an empty command from wrapping around.
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                // Indices count from the command's own vertex offset, not from the start of the
                // list's buffer.
                const auto corner = [&](unsigned int k) -> const ImDrawVert& {
                    return commands.VtxBuffer[static_cast<int>(
                        command.VtxOffset + commands.IdxBuffer[static_cast<int>(command.IdxOffset + i + k)])];
                };
                const ImDrawVert &a = corner(0), &b = corner(1), &c = corner(2);
                // The rectangle is convex, so three corners inside mean the whole triangle is, and
                // the cutting can be skipped.
                if (Inside(a, clip) && Inside(b, clip) && Inside(c, clip)) {
                    for (const ImDrawVert* v : {&a, &b, &c}) clipped.push_back(ToOverlay(*v, screenHeight));
                    continue;
                }
                const int count = ClipTriangle(a, b, c, clip, polygon);
                // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three, for a
                // triangle cut away entirely, give none.
                for (int k = 1; k + 1 < count; ++k)
                    for (const ImDrawVert* v : {&polygon[0], &polygon[static_cast<std::size_t>(k)],
                                                &polygon[static_cast<std::size_t>(k + 1)]})
                        clipped.push_back(ToOverlay(*v, screenHeight));
            }
            // Each command is added by itself, as its texture may differ, and in ImGui's order, so
            // later windows cover earlier ones.
            if (!clipped.empty()) list.AddTriangles(clipped, static_cast<const Texture2D*>(command.GetTexID()));
        }
    }
}

}  // namespace Engine
