#pragma once

#include "game/core/RangeVector3.h"
#include "game/feedback/TransformShifter.h"

// Grows its object's local scale by a random amount; uniformly (one point on the
// range's diagonal) or axis by axis.
class TransformScaleShifter : public TransformShifter {
public:
    void Shift() override;

    const Varidezeroz::Assistance::RangeVector3& Range() const { return range; }
    void SetRange(const Varidezeroz::Assistance::RangeVector3& value) { range = value; }
    bool UniformScaling() const { return uniformScaling; }
    void SetUniformScaling(bool value) { uniformScaling = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Varidezeroz::Assistance::RangeVector3 range;
    bool uniformScaling = true;
};
