/*
 * Passes a colour key's two fields to a visitor by name.
 */
#include "engine/render/GradientColorKey.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void GradientColorKey::Reflect(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Time", Time);
}

}  // namespace Engine
