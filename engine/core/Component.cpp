/*
 * Answers a component's questions about place, world and name by forwarding them to its owner,
 * which must be set before these calls because they dereference it unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Transform.h"

namespace Engine {

Component::~Component() = default;

Ref<SceneObject> Component::GetSceneObjectRef() const { return Ref<SceneObject>(owner); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }

World& Component::GetWorld() const { return owner->GetWorld(); }

const std::string& Component::GetName() const { return owner->GetName(); }

// typeid(*this) reads the dynamic type, so derived components show their own type without
// overriding this.
std::string Component::Describe() const { return owner->Describe() + " (" + TypeDisplayName(typeid(*this)) + ")"; }

void Component::KeepIdentity(ObjectLife& block) const {
    owner->KeepIdentityIfDestroyed();
    block.Keep(std::string(), owner->Life(), &typeid(*this));
}

}  // namespace Engine
