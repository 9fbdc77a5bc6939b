/*
 * Takes objects and components out of the world in two stages. A request is queued, and
 * ProcessDestructions later runs the hooks, marks the targets destroyed and puts them on the
 * doomed lists; FreeObjects releases the memory once no FreeHold remains. The gap between the
 * stages lets code further up the call stack finish with pointers it still holds. Hooks may
 * request more destruction at any point, so both stages repeat until their lists are empty.
 */
#include "engine/core/World.h"

#include "engine/core/Transform.h"
#include "engine/core/WorldInternals.h"

namespace Engine {

void World::DestroyEverything() {
    FreeHold hold(*this);
    std::vector<Scene*> all = LoadedScenes();
    all.push_back(in->templates.get());
    for (Scene* scene : all) {
        // A copy, since DestroyNow removes each root from the scene's own list.
        const std::vector<SceneObject*> roots = scene->Roots();
        for (SceneObject* root : roots) DestroyNow(*root);
    }
}

void World::Destroy(Object& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    // Zero and negative delays both fall through to the queue for the next round of destructions.
    if (delaySeconds > 0) {
        in->delayedDestructions.push_back({Ref<Object>(&object), in->time.GameTime() + delaySeconds});
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        in->log.Error("A transform cannot be destroyed on its own; destroy its scene object", transform,
                      transform->Describe());
        return;
    }
    in->destroyQueue.emplace_back(&object);
}

void World::Destroy(const Ref<SceneObject>& object, float delaySeconds) {
    if (object) Destroy(*object.Get(), delaySeconds);
}

void World::ProcessDestructions() {
    auto& batch = in->destroyBatch;
    while (!in->destroyQueue.empty()) {
        batch.clear();
        // The swap leaves the queue empty for requests made by the hooks below; the outer loop
        // picks those up in the same call.
        batch.swap(in->destroyQueue);
        for (const Ref<Object>& queued : batch) {
            // An object queued twice is handled once, because its second handle tests as absent;
            // both casts of null then give null and nothing runs.
            Object* object = queued.TryGet();  // absent when something destroyed it since the request
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                DestroyNow(*sceneObject);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(*component);
        }
    }
    batch.clear();
}

void World::DestroyNow(SceneObject& root) {
    // destroyRequested is set only after the hooks, so the transform's flag is what catches a hook
    // destroying this object, or a descendant, while the first call is still running.
    if (root.destroyRequested || root.transform->beingDestroyed) return;  // done, or under way further up
    FreeHold hold(*this);
    const Internals::ListsLease lease = in->LeaseLists();
    std::vector<SceneObject*>& subtree = lease.lists.subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*>& components = lease.lists.components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) components.push_back(c.get());
    // The whole tree is flagged before any hook runs: RefreshLive then finds each component unfit
    // to be live, and AwakeComponent refuses to wake one.
    for (Component* c : components) c->beingDestroyed = true;
    // Disable hooks and routine stops finish for the whole tree before the first OnDestroy.
    for (Component* c : components) {
        RefreshLive(*c);
        if (Behaviour* behaviour = Internals::AsBehaviour(*c)) in->routines.StopAllOf(behaviour);
    }
    // A component that never woke gets no OnDestroy, so the hook can count on Awake having run.
    for (Component* c : components)
        if (c->awake) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    // Comes after the hooks, so components of the tree still count as alive to one another during
    // OnDestroy.
    for (Component* c : components) c->MarkDestroyed();
    for (SceneObject* object : subtree) {
        object->MarkDestroyed();
        object->destroyRequested = true;
        in->doomedObjects.push_back(object);
    }
    // Only the top of the tree is detached; descendants leave along with it.
    if (root.transform->Parent())
        root.transform->UnlinkFromParent();
    else
        root.scene->RemoveRoot(&root);
}

void World::DestroyComponentNow(Component& component) {
    if (component.beingDestroyed) return;
    FreeHold hold(*this);
    component.beingDestroyed = true;
    RefreshLive(component);
    if (Behaviour* behaviour = Internals::AsBehaviour(component)) in->routines.StopAllOf(behaviour);
    if (component.awake) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.MarkDestroyed();
    // The component stays in its owner's list until FreeObjects erases it.
    in->doomedComponents.push_back(&component);
}

// The one place memory of objects is released. Systems hear first; only then are the
// objects taken out of the world's lists and freed.
void World::FreeObjects() {
    Internals& s = *in;
    if (s.freeHolds > 0 || !s.HasDoomed()) return;  // the hold's end frees
    ++s.freeHolds;  // what the calls below destroy joins the next round, not a nested free
    while (s.HasDoomed()) {
        // Swapping empties the doomed lists, so anything destroyed during the Freeing calls
        // collects there for the next round and this batch stays fixed.
        s.objectBatch.swap(s.doomedObjects);
        s.componentBatch.swap(s.doomedComponents);
        // A component destroyed on its own goes with its object when both are doomed.
        auto alone = [](const Component* c) { return !c->owner->destroyRequested; };
        // Components without a kind, such as those in templates, never joined, so no system needs
        // to hear of them.
        auto heard = [](const Component& c) { return c.kind && !c.kind->Systems.empty(); };
        {
            // Closes before the lists are touched, so lifecycle calls queued during the Freeing
            // calls go out while the objects still exist.
            DispatchScope scope(*this);
            for (Component* c : s.componentBatch)
                if (alone(c) && heard(*c)) Deliver(Lifecycle::Freeing, *c);
            for (SceneObject* object : s.objectBatch)
                for (const auto& c : object->components)
                    if (heard(*c)) Deliver(Lifecycle::Freeing, *c);
        }
        // Remembers whether any component was still waiting for a load scope, so pendingAwake is
        // searched only when it may hold a pointer about to dangle.
        bool awaitedLoad = false;
        auto unlist = [&](Component& c) {
            awaitedLoad |= c.awaitingLoad;
            if (Behaviour* behaviour = Internals::AsBehaviour(c)) s.Unlist(*behaviour);
        };
        for (Component* c : s.componentBatch)
            if (alone(c)) unlist(*c);
        for (SceneObject* object : s.objectBatch)
            for (const auto& c : object->components) unlist(*c);
        if (awaitedLoad) std::erase_if(s.pendingAwake, [](const Component* c) { return c->beingDestroyed; });

        for (Component* c : s.componentBatch) {
            if (!alone(c)) continue;
            auto& own = c->owner->components;
            // Erasing the owning pointer frees the component. The search finds it because its
            // owner has held it since it was doomed.
            own.erase(std::find_if(own.begin(), own.end(), [c](const auto& held) { return held.get() == c; }));
        }
        // Children before their parents: the reverse of how a tree is built.
        for (auto it = s.objectBatch.rbegin(); it != s.objectBatch.rend(); ++it) s.Release(**it);
        s.objectBatch.clear();
        s.componentBatch.clear();
    }
    // Released after the objects, which refer to their scene.
    s.retiredScenes.clear();
    s.SweepFrameList();
    // Lowered last, so the sweep above still counts as held.
    --s.freeHolds;
}

}  // namespace Engine
