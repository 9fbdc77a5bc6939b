/*
 * Adds one random draw from range to the position through the shared step, and lists the base
 * class's fields before its own.
 */
#include "game/feedback/TransformPositionShifter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TransformPositionShifter);

void TransformPositionShifter::Shift() { ShiftPosition(GetTransform(), range, local); }

void TransformPositionShifter::Reflect(Engine::FieldVisitor& visitor) {
    TransformShifter::Reflect(visitor);
    visitor.Field("range", range);
    visitor.Field("local", local);
}
