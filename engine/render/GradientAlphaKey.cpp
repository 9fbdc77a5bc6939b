/*
 * Passes an alpha key's two fields to a visitor by name.
 */
#include "engine/render/GradientAlphaKey.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void GradientAlphaKey::Reflect(FieldVisitor& v) {
    v.Field("Alpha", Alpha);
    v.Field("Time", Time);
}

}  // namespace Engine
