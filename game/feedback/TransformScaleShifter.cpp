/*
 * Applies the shared scale step to its own transform and adds its range and uniform switch to the
 * inherited fields.
 */
#include "game/feedback/TransformScaleShifter.h"

#include "engine/core/FieldVisitor.h"

void TransformScaleShifter::Shift() { ShiftScale(GetTransform(), range, uniformScaling); }

void TransformScaleShifter::Reflect(Engine::FieldVisitor& visitor) {
    TransformShifter::Reflect(visitor);
    visitor.Field("range", range);
    visitor.Field("uniformScaling", uniformScaling);
}
