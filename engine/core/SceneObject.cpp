/*
 * Gives a scene object its path, its active state and the lookup of components on itself, its
 * descendants or its ancestors. The tree is held by the transforms, so each walk steps from
 * transform to transform and asks each one for its object. Changes of layer, activation or
 * components are made here first and then made known to the world.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(World& ownerWorld, Scene& ownerScene, std::string objectName)
    : world(&ownerWorld), scene(&ownerScene), name(std::move(objectName)) {
    components.reserve(TYPICAL_COMPONENT_COUNT);  // one block for the transform and what usually follows it
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Describe() const {
    if (!transform || !transform->Parent()) return name;
    return transform->Parent()->GetSceneObject().Describe() + "/" + name;
}

void SceneObject::KeepIdentity(ObjectLife& block) const {
    const SceneObject* parent = transform && transform->Parent() ? &transform->Parent()->GetSceneObject() : nullptr;
    // The parent gets the chance to record its own identity before this block links to the
    // parent's life.
    if (parent) parent->KeepIdentityIfDestroyed();
    block.Keep(name, parent ? parent->Life() : nullptr, nullptr);
}

void SceneObject::SetLayer(int value) {
    // Out-of-range values are clamped, so -3 becomes 0 and 40 becomes 31; the change counter moves
    // only if the clamped layer differs.
    const int clamped = value < 0 ? 0 : (value > 31 ? 31 : value);
    if (clamped == layer) return;
    layer = clamped;
    ++world->placementChanges;
}

bool SceneObject::ActiveInHierarchy() const {
    if (world->IsTemplate(*this)) return false;
    // The walk begins with this object itself, so one switched-off object anywhere up to the root
    // makes it inactive.
    for (const Transform* t = transform; t; t = t->Parent())
        if (!t->GetSceneObject().activeSelf) return false;
    return !destroyRequested;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    world->RefreshActivation(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner is set and the component stored before the world is told, so the world sees it
    // fully attached. The reference survives the move because only the pointer changes hands.
    attached.owner = this;
    components.push_back(std::move(component));
    world->OnComponentAttached(attached);
    return attached;
}

Component* SceneObject::FindOwn(ComponentMatcher matches) const {
    for (const auto& c : components)
        if (!c->beingDestroyed && matches(*c)) return c.get();
    return nullptr;
}

Component* SceneObject::FindInChildren(ComponentMatcher matches, bool includeInactive) const {
    // An inactive object ends the search of its whole branch, since its descendants are inactive
    // too.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (Component* own = FindOwn(matches)) return own;
    for (const Transform* child : transform->Children())
        if (Component* found = child->GetSceneObject().FindInChildren(matches, includeInactive)) return found;
    return nullptr;
}

Component* SceneObject::FindInParents(ComponentMatcher matches, bool includeInactive) const {
    for (const Transform* t = transform; t; t = t->Parent()) {
        const SceneObject& object = t->GetSceneObject();
        // Goes on upwards instead of giving up, because an ancestor of an inactive object can
        // still be active.
        if (!includeInactive && !object.ActiveInHierarchy()) continue;
        if (Component* own = object.FindOwn(matches)) return own;
    }
    return nullptr;
}

// Appends to the list without clearing it, each object before its descendants.
void SceneObject::CollectInChildren(ComponentMatcher matches, bool includeInactive,
                                    std::vector<Component*>& found) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components)
        if (!c->beingDestroyed && matches(*c)) found.push_back(c.get());
    for (const Transform* child : transform->Children())
        child->GetSceneObject().CollectInChildren(matches, includeInactive, found);
}

}  // namespace Engine
