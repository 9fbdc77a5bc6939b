/*
 * Passes a colour property's name and value to a visitor.
 */
#include "engine/render/MaterialColor.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void MaterialColor::Reflect(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Value", Value);
}

}  // namespace Engine
