/*
 * Moves the rig's object after its target and lays the world's summed camera shake on top. The
 * order within LateUpdate matters: last frame's shake comes off, the follow eases from the steady
 * pose, and the new shake goes on and is remembered so that it can be undone.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraImpulseSystem.h"

#include <cmath>

namespace Engine {

void CameraRig::OnEnable() { snap = true; }

// A disabled rig leaves the camera steady.
void CameraRig::OnDisable() { RemoveShake(GetTransform()); }

void CameraRig::LateUpdate() {
    Transform& self = GetTransform();
    RemoveShake(self);
    Follow(self);
    ApplyShake(self);
}

void CameraRig::Follow(Transform& self) {
    const Transform* target = Target.TryGet();
    // Leaves snap set, so a rig that gets its target later still jumps to it.
    if (!target) return;
    const Vector3 goal = target->Position() + Offset;
    if (snap || Smoothing <= 0) {
        self.SetPosition(goal);
    } else {
        // Exponential easing: the same path whatever the frame rate.
        const float share = 1.0f - std::exp(-GetWorld().Time().DeltaTime() / Smoothing);
        // With Smoothing 0.5 and a frame of 0.1 seconds, share is 1 - exp(-0.2), about 0.18 of the
        // remaining gap.
        self.SetPosition(Vector3::LerpUnclamped(self.Position(), goal, share));
    }
    snap = false;
    if (LookAtTarget) self.LookAt(target->Position());
}

void CameraRig::RemoveShake(Transform& self) {
    if (!shaken) return;
    // The turn is undone on the right, where ApplyShake put it; a saved pose would lose moves
    // others added since.
    self.SetPositionAndRotation(self.Position() - shakeOffset, self.Rotation() * Quaternion::Inverse(shakeTurn));
    shakeOffset = Vector3::Zero();
    shakeTurn = Quaternion::Identity();
    shaken = false;
}

void CameraRig::ApplyShake(Transform& self) {
    const CameraImpulseSystem* impulses = ReceiveImpulses ? CameraImpulseSystem::Find(GetWorld()) : nullptr;
    if (!impulses) return;
    const CameraImpulseSystem::Shake shake = impulses->Sample(GetWorld().Time().GameTime());
    if (shake.Position == Vector3::Zero() && shake.Rotation == Vector3::Zero()) return;
    const Quaternion steady = self.Rotation();
    // Turned by the steady rotation, from the camera's own axes into the world's.
    shakeOffset = steady * shake.Position;
    shakeTurn = Quaternion::Euler(shake.Rotation);
    self.SetPositionAndRotation(self.Position() + shakeOffset, steady * shakeTurn);
    shaken = true;
}

void CameraRig::Reflect(FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Offset", Offset);
    v.Field("Smoothing", Smoothing);
    v.Field("LookAtTarget", LookAtTarget);
    v.Field("ReceiveImpulses", ReceiveImpulses);
}

}  // namespace Engine
