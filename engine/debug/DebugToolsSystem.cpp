/*
 * Connects the debug tools to the log, the renderer and the UI of one world. Install adds the
 * system first, which reports consoles and monitors that are already live, and then registers it
 * as overlay source and pointer blocker. The two lists of live tools decide everything after that:
 * while both are empty, drawing, typing and pointer tests stop before reaching the GUI backend.
 */
#include "engine/debug/DebugToolsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/StatsMonitor.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Keeps the order of the rest, and changes nothing if the item is absent.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

DebugToolsSystem::DebugToolsSystem(World& ownerWorld, std::unique_ptr<IDebugGuiBackend> guiBackend)
    : world(ownerWorld), gui(std::move(guiBackend)) {
    if (!this->gui)
        throw std::invalid_argument("DebugToolsSystem: no GUI backend; headless runs use NullDebugGuiBackend");
    Manage<LogConsole>();
    Manage<StatsMonitor>();
    // The log now refers to a member of this object, so the destructor has to take the sink out
    // again.
    ownerWorld.Log().AddSink(history);
}

// Systems added earlier (the renderer, the UI) are freed later.
DebugToolsSystem::~DebugToolsSystem() {
    world.Log().RemoveSink(history);
    if (RenderSystem* render = RenderSystem::Find(world)) render->RemoveOverlaySource(*this);
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->Events().SetBlocker(nullptr);
}

DebugToolsSystem& DebugToolsSystem::Install(World& world, std::unique_ptr<IDebugGuiBackend> gui) {
    // Checked before construction, because the constructor already adds a log sink.
    if (Find(world)) throw std::logic_error("This world already has the debug tools");
    auto created = std::make_unique<DebugToolsSystem>(world, std::move(gui));
    // Taken before the move, which leaves the unique_ptr empty.
    DebugToolsSystem& tools = *created;
    world.AddSystem(std::move(created));
    RenderSystem::Install(world).AddOverlaySource(tools);
    // The UI is optional: without one there is no pointer to block.
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->Events().SetBlocker(&tools);
    return tools;
}

DebugToolsSystem* DebugToolsSystem::Find(World& world) { return world.GetSystem<DebugToolsSystem>(); }

// With no tool live, the windows of the last drawn frame no longer cover anything.
bool DebugToolsSystem::CoversPoint(Vector2 pixels) const { return AnyToolShown() && gui->CoversPoint(pixels); }

void DebugToolsSystem::TypeText(const std::string& utf8) {
    if (AnyToolShown()) gui->TypeText(utf8);
}

void DebugToolsSystem::EraseKey() {
    if (AnyToolShown()) gui->EraseKey();
}

void DebugToolsSystem::FillOverlay(OverlayDrawList& list, Vector2 screenPixels) {
    if (!AnyToolShown()) return;
    gui->Draw(world, history, consoles, monitors, list, screenPixels);
}

void DebugToolsSystem::OnComponentLive(Component& component) {
    if (auto* console = dynamic_cast<LogConsole*>(&component)) consoles.push_back(console);
    if (auto* monitor = dynamic_cast<StatsMonitor*>(&component)) monitors.push_back(monitor);
}

void DebugToolsSystem::OnComponentNotLive(Component& component) {
    // The pointer leaves the list as soon as the tool stops being live, so the next overlay does
    // not draw it.
    if (auto* console = dynamic_cast<LogConsole*>(&component)) Erase(consoles, console);
    if (auto* monitor = dynamic_cast<StatsMonitor*>(&component)) Erase(monitors, monitor);
}

}  // namespace Engine
