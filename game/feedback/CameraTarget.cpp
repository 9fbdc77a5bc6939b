/*
 * Moves its own object to a followed transform at one chosen moment of the frame or physics step.
 * The three engine callbacks all lead to FollowAt, which lets through just the one that matches
 * UpdateMethod, and UpdatePosition then does the copying.
 */
#include "game/feedback/CameraTarget.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/feedback/TargetManager.h"

void CameraTarget::UpdatePosition(const Engine::Ref<Engine::Transform>& target) {
    if (!target) return;
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 own = self.Position();
    const Engine::Vector3 followed = target->Position();
    // A locked axis keeps its own value: at (1, 2, 3), following (7, 8, 9) with LockY set, the
    // object moves to (7, 2, 9).
    self.SetPosition({LockX ? own.x : followed.x, LockY ? own.y : followed.y, LockZ ? own.z : followed.z});
    if (FollowRotation) self.SetRotation(target->Rotation());
}

void CameraTarget::FixedUpdate() { FollowAt(CameraUpdateMethod::PhysicsStep); }

void CameraTarget::Update() { FollowAt(CameraUpdateMethod::EveryFrame); }

void CameraTarget::LateUpdate() { FollowAt(CameraUpdateMethod::AfterFrame); }

void CameraTarget::FollowAt(CameraUpdateMethod moment) {
    if (UpdateMethod != moment) return;
    // The target is fetched anew at each step, so a change of target takes effect at the next one.
    UpdatePosition(UseTargetManager ? TargetManager::Instance(GetWorld())->Target() : Target);
}

void CameraTarget::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("UseTargetManager", UseTargetManager);
    visitor.Enum("UpdateMethod", UpdateMethod, {{"AfterFrame", 0}, {"PhysicsStep", 1}, {"EveryFrame", 2}});
    visitor.Field("Target", Target);
    visitor.Field("LockX", LockX);
    visitor.Field("LockY", LockY);
    visitor.Field("LockZ", LockZ);
    visitor.Field("FollowRotation", FollowRotation);
}
