/*
 * Applies the shared rotation step to its own transform and adds its range and space to the
 * inherited fields.
 */
#include "game/feedback/TransformRotationShifter.h"

#include "engine/core/FieldVisitor.h"

void TransformRotationShifter::Shift() { ShiftRotation(GetTransform(), range, space); }

void TransformRotationShifter::Reflect(Engine::FieldVisitor& visitor) {
    TransformShifter::Reflect(visitor);
    visitor.Field("range", range);
    ReflectSpace(visitor, space);
}
