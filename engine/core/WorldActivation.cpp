/*
 * Brings components into the world and decides when they wake, become live or stop being live. A
 * component is joined first, then woken once its object is active and no load scope holds it back,
 * and then RefreshLive compares the live state it should have with the one it has. Flags are set
 * before the matching hook runs, because hooks may re-enter this code, and a FreeHold keeps
 * components that a hook destroys in memory until the walk is over.
 */
#include "engine/core/World.h"

#include "engine/core/Transform.h"
#include "engine/core/WorldInternals.h"

namespace Engine {

World::LoadScope::LoadScope(World& scopedWorld) : world(scopedWorld) { ++scopedWorld.in->loadDepth; }

World::LoadScope::~LoadScope() {
    if (--world.in->loadDepth == 0) world.RunPendingHooks();
}

void World::OnComponentAttached(Component& component) {
    if (IsTemplate(*component.owner)) return;  // templates are data: no hooks, no frame lists, no systems
    FreeHold hold(*this);
    Join(component);
    // An inactive object's components stay joined but asleep; RefreshActivation wakes them when
    // the object becomes active.
    if (component.awaitingLoad || !component.owner->ActiveInHierarchy()) return;
    AwakeComponent(component);
    RefreshLive(component);
}

void World::Join(Component& component) {
    const ComponentKind& kind = KindOf(component);
    // A null kind marks a component that has not joined, which RefreshLive and SetLiveForSystems
    // ignore, so it must be set before anything is announced.
    component.kind = &kind;
    if (kind.IsBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        // Each slot is the index the behaviour is about to take, so it must be read before the
        // push.
        behaviour.frameSlot = in->behaviours.size();
        in->behaviours.push_back(&behaviour);
        behaviour.startSlot = in->pendingStart.size();
        in->pendingStart.push_back(&behaviour);
    }
    Announce(Lifecycle::Attached, component);
    if (in->loadDepth > 0) {
        component.awaitingLoad = true;
        in->pendingAwake.push_back(&component);
    }
}

void World::AwakeComponent(Component& component) {
    if (component.awake || component.beingDestroyed || component.awaitingLoad) return;
    // Set first, so a hook that reactivates its own object does not run Awake again.
    component.awake = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

void World::RunPendingHooks() {
    FreeHold hold(*this);
    std::vector<Component*> pending;
    // Taken into a local list because a hook may open and close its own load scope, which fills
    // and runs the shared list while this loop is under way.
    pending.swap(in->pendingAwake);
    for (Component* c : pending) {
        c->awaitingLoad = false;
        if (c->IsAlive() && c->owner->ActiveInHierarchy()) AwakeComponent(*c);
    }
    // A second pass, so every OnEnable here can rely on the other active components of the load
    // having had Awake.
    for (Component* c : pending)
        if (c->IsAlive()) RefreshLive(*c);
}

void World::RefreshLive(Component& component) {
    if (!component.kind) return;
    if (Behaviour* behaviour = Internals::AsBehaviour(component)) {
        RefreshBehaviour(*behaviour);
        return;
    }
    SetLiveForSystems(component, component.awake && !component.beingDestroyed && component.owner->ActiveInHierarchy());
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    const bool shouldLive =
        behaviour.awake && behaviour.enabled && !behaviour.beingDestroyed && behaviour.owner->ActiveInHierarchy();
    if (shouldLive == behaviour.live) return;
    FreeHold hold(*this);
    behaviour.live = shouldLive;
    // Systems see a behaviour live only between its enable and disable hooks.
    if (shouldLive) {
        Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
        // Passes the current flag, not true: if OnEnable disabled the behaviour, the nested call
        // has already run OnDisable, and systems never hear it was live.
        SetLiveForSystems(behaviour, behaviour.live);
    } else {
        SetLiveForSystems(behaviour, false);
        Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void World::SetLiveForSystems(Component& component, bool live) {
    if (!component.kind || component.liveForSystems == live) return;
    component.liveForSystems = live;
    Announce(live ? Lifecycle::Live : Lifecycle::NotLive, component);
}

void World::RefreshActivation(SceneObject& root) {
    FreeHold hold(*this);
    const Internals::ListsLease lease = in->LeaseLists();
    std::vector<SceneObject*>& subtree = lease.lists.subtree;
    CollectSubtree(root, subtree);
    // The components are copied out before any hook runs, so hooks can add components or move
    // objects without disturbing the loops below.
    std::vector<Component*>& components = lease.lists.components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) {
            // An object moved out of a template joins the world now.
            if (!c->kind && !IsTemplate(*object)) Join(*c);
            components.push_back(c.get());
        }
    if (in->loadDepth == 0) {
        for (Component* c : components)
            if (c->IsAlive() && c->owner->ActiveInHierarchy()) AwakeComponent(*c);
    }
    for (Component* c : components) {
        // Checked again here because a hook of an earlier component may have destroyed this one.
        if (!c->IsAlive()) continue;
        RefreshLive(*c);
        // Routines stop when the object is inactive; merely disabling a behaviour does not stop
        // them here.
        if (Behaviour* behaviour = Internals::AsBehaviour(*c); behaviour && !c->owner->ActiveInHierarchy())
            in->routines.StopAllOf(behaviour);
    }
}

}  // namespace Engine
