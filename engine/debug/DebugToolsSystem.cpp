/*
 * Collects log history and draws the live debug components as a render overlay. Install registers
 * one instance per world as a system, an overlay source and, if a UI exists, its pointer blocker.
 * Lifecycle notices then maintain the two lists of live tools, which decide whether drawing, hit
 * tests and typed text go through to the gui. The destructor undoes the registrations.
 */
#include "engine/debug/DebugToolsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/StatsMonitor.h"
#include "engine/debug/backends/ImGuiDebugGui.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Order is kept, and an item that is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

DebugToolsSystem::DebugToolsSystem(World& world) : world(world) {
    Manage<LogConsole>();
    Manage<StatsMonitor>();
    world.Log().AddSink(history);
}

// Systems added earlier (the renderer, the UI) are freed later.
DebugToolsSystem::~DebugToolsSystem() {
    world.Log().RemoveSink(history);
    if (RenderSystem* render = RenderSystem::Find(world)) render->RemoveOverlaySource(*this);
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->Events().SetBlocker(nullptr);
}

DebugToolsSystem& DebugToolsSystem::Install(World& world) {
    if (DebugToolsSystem* existing = Find(world)) return *existing;
    auto created = std::make_unique<DebugToolsSystem>(world);
    // Taken before the move, which leaves the pointer null; the object itself stays at the same
    // address.
    DebugToolsSystem& tools = *created;
    world.AddSystem(std::move(created));
    RenderSystem::Install(world).AddOverlaySource(tools);
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->Events().SetBlocker(&tools);
    return tools;
}

DebugToolsSystem* DebugToolsSystem::Find(World& world) { return world.GetSystem<DebugToolsSystem>(); }

// The gui outlives the last shown tool, so both checks are needed: without the second, windows no
// longer drawn could still block the pointer.
bool DebugToolsSystem::CoversPoint(Vector2 pixels) const { return gui && AnyToolShown() && gui->CoversPoint(pixels); }

void DebugToolsSystem::TypeText(const std::string& utf8) {
    if (gui && AnyToolShown()) gui->TypeText(utf8);
}

void DebugToolsSystem::EraseKey() {
    if (gui && AnyToolShown()) gui->EraseKey();
}

void DebugToolsSystem::FillOverlay(OverlayDrawList& list, Vector2 screenPixels) {
    if (!AnyToolShown()) return;
    if (!gui) gui = std::make_unique<ImGuiDebugGui>();
    gui->Draw(world, history, consoles, monitors, list, screenPixels);
}

void DebugToolsSystem::OnComponentLive(Component& component) {
    // These pointers do not own; OnComponentNotLive drops them before the component is freed.
    if (auto* console = dynamic_cast<LogConsole*>(&component)) consoles.push_back(console);
    if (auto* monitor = dynamic_cast<StatsMonitor*>(&component)) monitors.push_back(monitor);
}

void DebugToolsSystem::OnComponentNotLive(Component& component) {
    if (auto* console = dynamic_cast<LogConsole*>(&component)) Erase(consoles, console);
    if (auto* monitor = dynamic_cast<StatsMonitor*>(&component)) Erase(monitors, monitor);
}

}  // namespace Engine
