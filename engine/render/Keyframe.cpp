/*
 * Passes a curve point's time and value to a visitor.
 */
#include "engine/render/Keyframe.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void Keyframe::Reflect(FieldVisitor& v) {
    v.Field("Time", Time);
    v.Field("Value", Value);
}

}  // namespace Engine
