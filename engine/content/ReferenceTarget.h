#pragma once

#include "engine/content/ContentLocation.h"

#include <string_view>

namespace Engine {

class Object;
class ReferenceSlot;
class SceneObject;

// What a reference to a scene object stands for in a field: the object itself, the
// first component that suits the field, or the named component type (":BoxCollider").
class ReferenceTarget {
public:
    static Object& Choose(SceneObject& object, std::string_view componentType, const ReferenceSlot& slot,
                          std::string_view reference, const ContentLocation& where);
};

}  // namespace Engine
