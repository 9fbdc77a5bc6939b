#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/feedback/CameraUpdateMethod.h"

namespace Engine {
class Transform;
}

// Copies the followed transform's position (axis by axis unless locked) and
// optionally its rotation onto its own object, at the moment UpdateMethod names;
// the camera rig frames this object.
class CameraTarget : public Engine::Behaviour {
public:
    bool UseTargetManager = true;
    CameraUpdateMethod UpdateMethod = CameraUpdateMethod::AfterFrame;
    Engine::Ref<Engine::Transform> Target;
    bool LockX = false;
    bool LockY = false;
    bool LockZ = false;
    bool FollowRotation = false;

    // The follow step for one transform; an absent target changes nothing.
    void UpdatePosition(const Engine::Ref<Engine::Transform>& target);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowAt(CameraUpdateMethod moment);
};
