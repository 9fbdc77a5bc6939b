#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Transform;

// Frames a followed object: after the frame's movement (late update) it places its own
// object at the target's position plus Offset, in world units, either at once or easing
// towards it over about Smoothing seconds of game time. It snaps when it goes live, so a
// camera does not glide in from where it was authored. Without a target it stays put.
// Put it after whatever moves the target in late update (hooks run in creation order).
//
// Camera shakes of the world's CameraImpulseSystem are laid on top: the shake of the previous
// frame is taken off before following, so the follow and any turn made by others never see it.
class CameraRig : public Behaviour {
public:
    Ref<Transform> Target;
    Vector3 Offset{0.0f, 5.0f, -10.0f};
    // Seconds to close about two thirds of the gap; 0 follows rigidly.
    float Smoothing = 0.0f;
    // Also turns to look at the target.
    bool LookAtTarget = false;
    // Shakes with the world's camera impulses.
    bool ReceiveImpulses = true;

    // The shake laid on the camera this frame, in world units and as a turn.
    Vector3 ShakeOffset() const { return shakeOffset; }
    Quaternion ShakeTurn() const { return shakeTurn; }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Follow(Transform& self);
    void RemoveShake(Transform& self);
    void ApplyShake(Transform& self);

    bool snap = true;
    bool shaken = false;
    Vector3 shakeOffset;
    Quaternion shakeTurn = Quaternion::Identity();
};

}  // namespace Engine
