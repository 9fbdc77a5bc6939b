#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Space.h"

namespace Engine {
class Transform;
}
namespace Varidezeroz::Assistance {
class RangeVector3;
}

// A one-shot randomiser: before its first frame it shifts its object once and,
// unless told to stay, removes itself (the object stays).
class TransformShifter : public Engine::Behaviour {
public:
    // One random shift; also callable directly.
    virtual void Shift() = 0;

    bool ShiftOnStart() const { return shiftOnStart; }
    void SetShiftOnStart(bool value) { shiftOnStart = value; }
    bool AutoDestroyOnshift() const { return autoDestroyOnshift; }
    void SetAutoDestroyOnshift(bool value) { autoDestroyOnshift = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

    // The steps the shifters share; each draws from the shared random generator.
    static void ShiftPosition(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                              bool local);
    static void ShiftRotation(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                              Engine::Space space);
    static void ShiftScale(Engine::Transform& transform, const Varidezeroz::Assistance::RangeVector3& range,
                           bool uniformScaling);
    static void ReflectSpace(Engine::FieldVisitor& visitor, Engine::Space& space);

private:
    bool shiftOnStart = true;
    bool autoDestroyOnshift = true;
};
