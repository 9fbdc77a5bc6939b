/*
 * Carries component lifecycle events from the world to the systems that manage each component, and
 * runs the systems' own frame hooks. Announce delivers an event at once when no dispatch is open
 * and otherwise queues it. The outermost DispatchScope drains that queue in order, then lets
 * doomed objects be freed if nothing else holds them. KindOf caches which systems manage a
 * concrete type, so an announcement walks a ready list instead of asking every system.
 */
#include "engine/core/World.h"

#include "engine/core/MissingReferenceError.h"
#include "engine/core/WorldInternals.h"

#include <stdexcept>
#include <typeinfo>

namespace Engine {

// The two counters serve different ends: dispatchDepth makes Announce queue, while freeHolds keeps
// destroyed objects in memory.
World::DispatchScope::DispatchScope(World& scopedWorld) : world(scopedWorld) {
    ++scopedWorld.in->dispatchDepth;
    ++scopedWorld.in->freeHolds;
}

World::DispatchScope::~DispatchScope() {
    // Still marked as dispatching, so calls raised by the queued ones queue behind them.
    if (world.in->dispatchDepth == 1) world.DeliverQueuedNotices();
    --world.in->dispatchDepth;
    // Queued notices hold raw component pointers, so freeing comes after the queue is drained. A
    // scope opened inside a FreeHold leaves the count above zero, and the freeing to that hold.
    if (--world.in->freeHolds == 0 && world.in->HasDoomed()) world.FreeObjects();
}

const ComponentKind& World::KindOf(const Component& component) {
    const std::type_info& type = typeid(component);
    ComponentKind* found = in->kindByType.Find(type);
    if (!found) {
        // A type can have more than one type_info object (across shared libraries); they share a kind.
        auto same = std::find_if(in->kinds.begin(), in->kinds.end(), [&](const auto& k) { return *k->Type == type; });
        if (same == in->kinds.end()) {
            in->kinds.push_back(std::make_unique<ComponentKind>());
            in->kinds.back()->Type = &type;
            // Asked once per kind, which is enough because typeid gives the exact dynamic type.
            in->kinds.back()->IsBehaviour = dynamic_cast<const Behaviour*>(&component) != nullptr;
            same = in->kinds.end() - 1;
        }
        found = same->get();
        // Later lookups through this type_info object skip the scan.
        in->kindByType.Add(type, *found);
    }
    ComponentKind& kind = *found;
    // SystemsChecked marks how far this kind has been matched against the systems. A kind matched
    // against three systems stands at 3, so after a fourth is added the next call tests index 3
    // alone.
    for (auto& systems = in->systems; kind.SystemsChecked < systems.size(); ++kind.SystemsChecked)
        if (systems[kind.SystemsChecked]->Manages(component))
            kind.Systems.push_back(systems[kind.SystemsChecked].get());
    return kind;
}

void World::Announce(Lifecycle event, Component& component) {
    // The component must already have its kind here.
    if (component.kind->Systems.empty()) return;
    if (in->dispatchDepth > 0) {
        in->notices.push_back({event, &component});
        return;
    }
    DispatchScope scope(*this);
    Deliver(event, component);
}

void World::Deliver(Lifecycle event, Component& component) {
    const std::vector<WorldSystem*>& systems = component.kind->Systems;
    for (std::size_t i = 0; i < systems.size(); ++i) Call(*systems[i], event, component);
}

void World::Call(WorldSystem& system, Lifecycle event, Component& component) {
    try {
        switch (event) {
            case Lifecycle::Attached: system.OnComponentAttached(component); break;
            case Lifecycle::Live: system.OnComponentLive(component); break;
            case Lifecycle::NotLive: system.OnComponentNotLive(component); break;
            case Lifecycle::Freeing: system.OnComponentFreeing(component); break;
        }
    } catch (const std::exception& error) {
        // A failure ends this one call; the remaining systems still hear of the event.
        in->log.Error(TypeDisplayName(typeid(system)) + " failed on " + component.Describe() + ": " + error.what(),
                      &component, component.Describe());
    }
}

void World::DeliverQueuedNotices() {
    // Calls may append notices, so the size is read again on each pass and the notice is copied
    // before a growing vector can move it. With two queued and the first raising another, the loop
    // runs on to index 2.
    for (std::size_t i = 0; i < in->notices.size(); ++i) {
        const Internals::Notice notice = in->notices[i];
        Deliver(notice.Event, *notice.Target);
    }
    in->notices.clear();
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    if (in->dispatchDepth > 0) throw std::logic_error("A system cannot be added while systems dispatch");
    WorldSystem& added = *system;
    in->systems.push_back(std::move(system));
    // Failed lookups are cached as null too, and one of them may have been for this system's type.
    in->systemLookup.clear();
    // It hears of what is already there, as if it had been there all along.
    DispatchScope scope(*this);
    for (std::size_t i = 0; i < in->objects.size(); ++i) {
        const auto& components = in->objects[i]->components;
        for (std::size_t j = 0; j < components.size(); ++j) {
            Component& component = *components[j];
            if (!component.kind) continue;
            // KindOf also brings a kind cached earlier up to date with the new system.
            const std::vector<WorldSystem*>& managers = KindOf(component).Systems;
            if (std::find(managers.begin(), managers.end(), &added) == managers.end()) continue;
            Call(added, Lifecycle::Attached, component);
            if (component.liveForSystems) Call(added, Lifecycle::Live, component);
        }
    }
}

void* World::FindSystem(const void* key, void* (*cast)(WorldSystem&)) const {
    auto [entry, added] = in->systemLookup.try_emplace(key, nullptr);
    // A new key takes the first system, in the order they were added, that the cast accepts.
    if (added)
        for (const auto& system : in->systems)
            if (void* found = cast(*system)) {
                entry->second = found;
                break;
            }
    return entry->second;
}

void World::RunSystems(void (WorldSystem::*hook)(World&)) {
    for (std::size_t i = 0; i < in->systems.size(); ++i) {
        // One scope per system: unless an outer dispatch is open, what one hook raises is
        // delivered before the next system runs.
        DispatchScope scope(*this);
        (in->systems[i].get()->*hook)(*this);
    }
}

}  // namespace Engine
