#pragma once

#include "engine/core/Space.h"
#include "game/core/RangeVector3.h"
#include "game/feedback/TransformShifter.h"

// Turns its object by random Euler angles about its own or the world's axes.
class TransformRotationShifter : public TransformShifter {
public:
    void Shift() override;

    const Varidezeroz::Assistance::RangeVector3& Range() const { return range; }
    void SetRange(const Varidezeroz::Assistance::RangeVector3& value) { range = value; }
    Engine::Space RotationSpace() const { return space; }
    void SetRotationSpace(Engine::Space value) { space = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Varidezeroz::Assistance::RangeVector3 range;
    Engine::Space space = Engine::Space::Self;
};
