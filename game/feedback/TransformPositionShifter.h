#pragma once

#include "game/core/RangeVector3.h"
#include "game/feedback/TransformShifter.h"

// Moves its object by a random offset, in local or world coordinates.
class TransformPositionShifter : public TransformShifter {
public:
    void Shift() override;

    const Varidezeroz::Assistance::RangeVector3& Range() const { return range; }
    void SetRange(const Varidezeroz::Assistance::RangeVector3& value) { range = value; }
    bool Local() const { return local; }
    void SetLocal(bool value) { local = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Varidezeroz::Assistance::RangeVector3 range;
    bool local = true;
};
