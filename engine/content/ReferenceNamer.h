#pragma once

#include "engine/content/ContentLocation.h"

#include <string>

namespace Engine {

class Object;

// The reference text under which an object can be read back, for writing content.
class ReferenceNamer {
public:
    virtual ~ReferenceNamer() = default;
    // Throws ContentError at `where` when the object has no such name.
    virtual std::string Name(const Object& target, const ContentLocation& where) = 0;
};

}  // namespace Engine
