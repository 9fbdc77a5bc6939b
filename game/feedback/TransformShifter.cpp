/*
 * Runs a subclass's Shift once at start and holds the random steps those subclasses build on. Each
 * step draws from the world's generator and adds to the transform's present value, so calling
 * Shift again accumulates instead of starting over from the original pose.
 */
#include "game/feedback/TransformShifter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/RangeVector3.h"

// Registered for its scene-callable Shift, which every shifter inherits.

void TransformShifter::Start() {
    if (!shiftOnStart) return;
    Shift();
    // Comes after Shift, as it removes this component; with shiftOnStart off, the early return
    // keeps the component whatever autoDestroyOnshift says.
    if (autoDestroyOnshift) GetWorld().Destroy(*this);
}

void TransformShifter::ShiftPosition(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                                     bool local) {
    const Engine::Vector3 offset = range.GetRandom(transform.GetWorld().Random());
    if (local)
        transform.SetLocalPosition(transform.LocalPosition() + offset);
    else
        transform.SetPosition(transform.Position() + offset);
}

void TransformShifter::ShiftRotation(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                                     Engine::Space space) {
    transform.Rotate(range.GetRandom(transform.GetWorld().Random()), space);
}

void TransformShifter::ShiftScale(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                                  bool uniformScaling) {
    Engine::Random& random = transform.GetWorld().Random();
    // The growth is added, not multiplied: 0.2 takes a scale of 1 to 1.2 and of 2 to 2.2. Uniform
    // growth keeps the axes equal only if the range's bounds are equal on each axis.
    const Engine::Vector3 growth = uniformScaling ? range.GetRandomPointOnLine(random) : range.GetRandom(random);
    transform.SetLocalScale(transform.LocalScale() + growth);
}

void TransformShifter::ReflectSpace(Engine::FieldVisitor& visitor, Engine::Space& space) {
    visitor.Enum("space", space,
                 {{"World", static_cast<int>(Engine::Space::World)}, {"Self", static_cast<int>(Engine::Space::Self)}});
}

void TransformShifter::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("shiftOnStart", shiftOnStart);
    visitor.Field("autoDestroyOnshift", autoDestroyOnshift);
}
