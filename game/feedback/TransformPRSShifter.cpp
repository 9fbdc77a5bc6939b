/*
 * Shifts position, rotation and scale together, each by its own range, using the steps inherited
 * from TransformShifter. Each step draws from the same random generator, so changing their order
 * changes which random values each receives.
 */
#include "game/feedback/TransformPRSShifter.h"

#include "engine/core/FieldVisitor.h"

void TransformPRSShifter::Shift() {
    Engine::Transform& transform = GetTransform();
    ShiftPosition(transform, positionRange, local);
    ShiftRotation(transform, rotationRange, space);
    ShiftScale(transform, localScaleRange, uniformScaling);
}

void TransformPRSShifter::Reflect(Engine::FieldVisitor& visitor) {
    TransformShifter::Reflect(visitor);
    visitor.Field("positionRange", positionRange);
    visitor.Field("rotationRange", rotationRange);
    visitor.Field("localScaleRange", localScaleRange);
    visitor.Field("local", local);
    ReflectSpace(visitor, space);
    visitor.Field("uniformScaling", uniformScaling);
}
