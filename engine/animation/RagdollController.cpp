/*
 * Switches a character between animation and physics. Fall records each part's local placement and
 * what it switched on, then hands the parts to dynamic bodies; GetUp replays those records to undo
 * it. LateUpdate carries the rider along in between. The records live only while dead, and
 * SetState ignores a repeated value, so a second Fall can't overwrite the placements GetUp needs.
 */
#include "engine/animation/RagdollController.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <string>
#include <utility>

namespace Engine {

void RagdollController::SetState(int value) {
    if (value != ALIVE && value != DEAD) {
        GetWorld().Log().Error(
            "Refused the ragdoll state " + std::to_string(value) + " for " + Describe() + " (0 is alive, 1 is dead)",
            this, Describe());
        return;
    }
    if (value == state) return;
    state = value;
    if (state == DEAD)
        Fall();
    else
        GetUp();
}

Vector3 RagdollController::CarriedVelocity() const {
    Ref<RigidBody> carrier = GetComponentInParent<RigidBody>(true);
    return carrier ? carrier->Velocity() : Vector3{0, 0, 0};
}

void RagdollController::Fall() {
    const Vector3 velocity = CarriedVelocity();
    Ref<Animator> animator = GetComponent<Animator>();
    // Only an animator that was running is remembered, so GetUp does not switch on one that was
    // already off.
    if (animator && animator->Enabled()) {
        animator->SetEnabled(false);
        pausedAnimator = animator;
    }
    fallen.clear();
    for (const std::string& path : partPaths) {
        Transform* part = path.empty() ? nullptr : GetTransform().Find(path);
        if (!part) continue;
        SceneObject& object = part->GetSceneObject();
        FallenPart record{part, object.GetComponent<RigidBody>(), nullptr, part->LocalPosition(),
                          part->LocalRotation()};
        // A collider that is already enabled is not recorded, so GetUp leaves it on; one added or
        // switched on here is recorded and gets switched off again.
        if (!object.GetComponent<Collider>()) {
            Ref<BoxCollider> box = object.AddComponent<BoxCollider>();
            box->SetSize(partSize);
            record.AddedCollider = box;
        } else if (Ref<Collider> earlier = object.GetComponent<Collider>(); !earlier->Enabled()) {
            // A switched-off collider (as left by an earlier fall) serves while dead and is switched off again.
            earlier->SetEnabled(true);
            record.AddedCollider = earlier;
        }
        // Bodies added here stay on the part after GetUp, so a later fall finds and reuses them.
        // partMass is set only when a body is added, so changing it later does not affect those.
        if (!record.Body) {
            record.Body = object.AddComponent<RigidBody>();
            record.Body->SetMass(partMass);
        }
        record.Body->SetUseGravity(true);
        record.Body->SetIsKinematic(false);
        record.Body->SetVelocity(velocity);
        fallen.push_back(std::move(record));
    }
    Transform* riding = riderPath.empty() ? nullptr : GetTransform().Find(riderPath);
    // The torso is the first part actually found, which is not the first path in the list when
    // that one is missing.
    Transform* torso = fallen.empty() ? nullptr : fallen.front().Part.TryGet();
    rider = riding && torso ? Ref<Transform>(riding) : Ref<Transform>();
    ridden = rider ? Ref<Transform>(torso) : Ref<Transform>();
    if (!rider) return;
    // The rider's placement is stored in the torso's frame. An upright torso at (0, 1, 0) with the
    // rider at the origin gives the offset (0, -1, 0); once the torso has turned 180 degrees about
    // x, LateUpdate places the rider 1 above it.
    const Quaternion toTorso = Quaternion::Inverse(torso->Rotation());
    riderOffset = toTorso * (riding->Position() - torso->Position());
    riderTurn = toTorso * riding->Rotation();
    riderRestPosition = riding->LocalPosition();
    riderRestRotation = riding->LocalRotation();
}

void RagdollController::LateUpdate() {
    Transform* riding = rider.TryGet();
    const Transform* torso = ridden.TryGet();
    if (state != DEAD || !riding || !torso) return;
    const Quaternion turn = torso->Rotation();
    riding->SetPositionAndRotation(torso->Position() + turn * riderOffset, turn * riderTurn);
}

void RagdollController::GetUp() {
    for (FallenPart& record : fallen) {
        if (RigidBody* body = record.Body.TryGet()) {
            // The body is made kinematic before its part is put back, so that the simulation no
            // longer drives the placement restored below.
            body->SetIsKinematic(true);
            body->SetVelocity({0, 0, 0});
        }
        if (Collider* added = record.AddedCollider.TryGet()) added->SetEnabled(false);
        if (Transform* part = record.Part.TryGet()) {
            part->SetLocalPosition(record.Position);
            part->SetLocalRotation(record.Rotation);
        }
    }
    fallen.clear();
    if (Transform* riding = rider.TryGet()) {
        riding->SetLocalPosition(riderRestPosition);
        riding->SetLocalRotation(riderRestRotation);
    }
    rider = nullptr;
    ridden = nullptr;
    if (Animator* animator = pausedAnimator.TryGet()) animator->SetEnabled(true);
    pausedAnimator = nullptr;
}

void RagdollController::Reflect(FieldVisitor& v) {
    v.Field("partPaths", partPaths);
    v.Field("partSize", partSize);
    v.Field("partMass", partMass);
    v.Field("riderPath", riderPath);
}

}  // namespace Engine
