/*
 * Holds the ranges and modes for a combined shift of position, rotation and scale; Shift reads
 * them at each call, so a change made through a setter counts from the next Shift on.
 */
#pragma once

#include "engine/core/Space.h"
#include "game/core/RangeVector3.h"
#include "game/feedback/TransformShifter.h"

// Position, then rotation, then scale shift, each with its own range.
class TransformPRSShifter : public TransformShifter {
public:
    void Shift() override;

    const Varidezeroz::Assistance::RangeVector3& PositionRange() const { return positionRange; }
    void SetPositionRange(const Varidezeroz::Assistance::RangeVector3& value) { positionRange = value; }
    const Varidezeroz::Assistance::RangeVector3& RotationRange() const { return rotationRange; }
    void SetRotationRange(const Varidezeroz::Assistance::RangeVector3& value) { rotationRange = value; }
    const Varidezeroz::Assistance::RangeVector3& LocalScaleRange() const { return localScaleRange; }
    void SetLocalScaleRange(const Varidezeroz::Assistance::RangeVector3& value) { localScaleRange = value; }
    bool Local() const { return local; }
    void SetLocal(bool value) { local = value; }
    Engine::Space RotationSpace() const { return space; }
    void SetRotationSpace(Engine::Space value) { space = value; }
    bool UniformScaling() const { return uniformScaling; }
    void SetUniformScaling(bool value) { uniformScaling = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    // Offset added to the local position when local is true, otherwise to the world position.
    Varidezeroz::Assistance::RangeVector3 positionRange;
    Varidezeroz::Assistance::RangeVector3 rotationRange;
    // Added to the local scale, not multiplied: a draw of 0.2 takes a scale of 1 to 1.2.
    Varidezeroz::Assistance::RangeVector3 localScaleRange;
    // Affects the position step only; the rotation step goes by space.
    bool local = true;
    Engine::Space space = Engine::Space::Self;
    // True takes one point on the range's diagonal for all three axes, false draws them
    // separately.
    bool uniformScaling = true;
};
