#pragma once

#include "engine/content/ContentLocation.h"

#include <string_view>

namespace Engine {

class Object;
class ReferenceSlot;

// Turns reference texts of content ("Door/Panel:BoxCollider", "#button",
// "assets/Skins.json") into objects while fields are read.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object the text names, chosen to suit the slot's type (the first matching
    // component of a named object for a component field). Throws ContentError at `where`.
    virtual Object& Resolve(std::string_view reference, const ReferenceSlot& slot, const ContentLocation& where) = 0;
};

}  // namespace Engine
