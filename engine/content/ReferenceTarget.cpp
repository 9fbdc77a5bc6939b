/*
 * Picks the object that a reference to a scene object yields for a given slot. Without a component
 * type the slot's own type decides; with one, the named type decides and the slot must then accept
 * the result. Failures throw a ContentError that quotes the reference or the object's path.
 */
#include "engine/content/ReferenceTarget.h"

#include "engine/content/ContentError.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/ReferenceSlot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace Engine {

Object& ReferenceTarget::Choose(SceneObject& object, std::string_view componentType, const ReferenceSlot& slot,
                                std::string_view reference, const ContentLocation& where) {
    const std::string quoted = "\"" + std::string(reference) + "\"";
    const std::string wanted = TypeDisplayName(slot.TargetType());
    // The scene object itself is tried before its components, so a slot that accepts both gets the
    // object.
    if (componentType.empty()) {
        if (slot.Accepts(object)) return object;
        for (const auto& component : object.Components())
            if (!component->IsBeingDestroyed() && slot.Accepts(*component)) return *component;
        throw ContentError(where, quoted + " has no component that is a " + wanted);
    }
    if (componentType == "Transform") {
        if (!slot.Accepts(object.GetTransform()))
            throw ContentError(where, quoted + " is a Transform, not a " + wanted);
        return object.GetTransform();
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(componentType);
    if (!type) throw ContentError(where, "unknown component type \"" + std::string(componentType) + "\" in " + quoted);
    // Components a reload replaced in this frame stay listed until the frame frees them.
    for (const auto& component : object.Components()) {
        if (component->IsBeingDestroyed() || !type->IsInstance(*component)) continue;
        // The first live instance of the named type settles the matter: if the slot refuses it,
        // later components are not tried.
        if (!slot.Accepts(*component))
            throw ContentError(where, quoted + " is a " + TypeDisplayName(typeid(*component)) + ", not a " + wanted);
        return *component;
    }
    throw ContentError(where, "\"" + object.Path() + "\" has no " + std::string(componentType) + " component");
}

}  // namespace Engine
