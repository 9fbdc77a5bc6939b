#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <utility>

namespace Engine {

class Transform;

// Keeps one part of a character aimed at a target: every late frame (after the poses are played)
// the part found by AimPart under this object (this object itself when empty) is turned the
// shortest way so that its local AimAxis points at the target's position. Switching it off
// leaves the part to the animation. Without a target, or with a missing part, it does nothing.
class FullBodyIK final : public Behaviour {
public:
    Ref<Transform> Target() const { return target; }
    void SetTarget(Ref<Transform> value) { target = std::move(value); }
    const std::string& AimPart() const { return aimPart; }
    void SetAimPart(std::string path);
    Vector3 AimAxis() const { return aimAxis; }
    // A zero axis is refused with a logged error naming the object.
    void SetAimAxis(const Vector3& value);

    void Start() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    void FindPart();

    Ref<Transform> target;
    std::string aimPart = "ArmR";
    Vector3 aimAxis{0, 0, 1};
    Ref<Transform> part;
};

}  // namespace Engine
