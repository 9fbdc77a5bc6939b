/*
 * Creates, discards and replaces template objects, and copies objects into new instances.
 * Templates are owned by the world like other objects but belong to a separate scene, which is how
 * IsTemplate tells them apart. Copying is left to an ObjectCloner made for each call, while
 * replacing moves the new content over and then redirects references to the old root.
 */
#include "engine/core/World.h"

#include "engine/core/ObjectCloner.h"
#include "engine/core/ReferenceMapper.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldInternals.h"

#include <stdexcept>

namespace Engine {

Ref<SceneObject> World::CreateTemplate(std::string name) {
    SceneObject& created = Own(std::unique_ptr<SceneObject>(new SceneObject(*this, *in->templates, std::move(name))));
    in->templates->AddRoot(&created);
    created.transform = &static_cast<Transform&>(created.Attach(std::make_unique<Transform>()));
    return Ref<SceneObject>(&created);
}

void World::Discard(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole subtree is checked before anything is destroyed, so a refusal leaves it untouched.
    for (SceneObject* object : subtree)
        for (const auto& c : object->components)
            if (c->awake)
                throw std::logic_error("'" + root.Path() + "' has been created in the scene; destroy it instead");
    FreeHold hold(*this);
    DestroyNow(root);  // nothing is awake, so no hook runs
}

// The kept object and its transform stay in place, so pointers to them remain good; their values,
// the other components and the children are exchanged.
void World::ReplaceTemplate(SceneObject& keep, SceneObject& replacement) {
    const bool roots = !keep.transform->Parent() && !replacement.transform->Parent();
    if (!IsTemplate(keep) || !IsTemplate(replacement) || !roots || &keep == &replacement)
        throw std::logic_error("ReplaceTemplate: '" + keep.Path() + "' and '" + replacement.Path() +
                               "' must be two template roots");
    FreeHold hold(*this);
    // Walks a copy, since destroying a child may change the list.
    const std::vector<Transform*> oldChildren = keep.transform->Children();
    for (Transform* child : oldChildren) DestroyNow(child->GetSceneObject());
    for (const auto& c : keep.components)
        if (c.get() != keep.transform) DestroyComponentNow(*c);

    keep.name = replacement.name;
    keep.tag = replacement.tag;
    keep.SetLayer(replacement.layer);
    keep.activeSelf = replacement.activeSelf;
    Transform& placement = *keep.transform;
    placement.SetLocalPosition(replacement.transform->LocalPosition());
    placement.SetLocalRotation(replacement.transform->LocalRotation());
    placement.SetLocalScale(replacement.transform->LocalScale());
    // Components first, so each child's path runs through its new root when it is moved.
    for (auto& c : replacement.components) {
        // The replacement keeps its transform, which is still read below and goes with it at the
        // end.
        if (c.get() == replacement.transform) continue;
        c->owner = &keep;
        keep.components.push_back(std::move(c));
    }
    // Moving the pointers out left nulls behind.
    std::erase(replacement.components, nullptr);
    const std::vector<Transform*> newChildren = replacement.transform->Children();
    for (Transform* child : newChildren) child->SetParent(&placement, false);

    std::vector<SceneObject*> tree;
    CollectSubtree(keep, tree);
    // Only the two root parts need mapping. A field that pointed to the replacement's transform
    // now points to the kept one, while a pointer to a moved child or component is still right.
    ReferenceMapper toKept([&](Object& target) -> Object* {
        if (&target == &replacement) return &keep;
        if (&target == replacement.transform) return &placement;
        return &target;
    });
    for (SceneObject* object : tree)
        for (const auto& c : object->components)
            if (!c->beingDestroyed) c->Reflect(toKept);
    DestroyNow(replacement);
}

bool World::IsTemplate(const SceneObject& object) const { return object.scene == in->templates.get(); }

Ref<SceneObject> World::Instantiate(const SceneObject& original, Transform* parent) {
    return ObjectCloner(*this).Clone(original, parent);
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    return ObjectCloner(*this).Clone(original, parent, &position, &rotation);
}

Object* World::InstantiateCounterpart(const Component& component, Transform* parent) {
    // The copy and the lookup must use the same cloner, since it is the one that knows which
    // copied component answers to which original.
    ObjectCloner cloner(*this);
    cloner.Clone(component.GetSceneObject(), parent);
    return cloner.Counterpart(component);
}

}  // namespace Engine
