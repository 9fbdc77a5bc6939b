/*
 * Applies the shared position step to its own transform and adds its range and axes choice to the
 * inherited fields.
 */
#include "game/feedback/TransformPositionShifter.h"

#include "engine/core/FieldVisitor.h"

void TransformPositionShifter::Shift() { ShiftPosition(GetTransform(), range, local); }

void TransformPositionShifter::Reflect(Engine::FieldVisitor& visitor) {
    TransformShifter::Reflect(visitor);
    visitor.Field("range", range);
    visitor.Field("local", local);
}
