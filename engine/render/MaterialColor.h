#pragma once

#include "engine/core/Color.h"

#include <string>

namespace Engine {

class FieldVisitor;

// One named colour property of a material ("_BaseColor").
struct MaterialColor {
    std::string Name;
    Color Value;

    void Reflect(FieldVisitor& v);
};

}  // namespace Engine
