#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Animator;
class Collider;
class RigidBody;
class Transform;

// Lets a character collapse under physics and get up again.
//
// Dead: every part (found by path under this object, defaults "Body", "Head", "ArmL", "ArmR",
// "LegL", "LegR"; missing ones are skipped) gets a dynamic rigid body, plus a box collider of
// PartSize when it has no collider (a body added here weighs PartMass), and starts with the velocity of the nearest rigid body above
// the parts (the runner's), so the fall carries the run on. An Animator on this object is
// switched off meanwhile. Alive: the parts' bodies turn kinematic, the colliders added for the
// fall are switched off, every part's local placement is put back as it was before the fall, and
// the Animator is switched back on if it was on. Setting the state already held does nothing.
//
// A rider (by path, none by default; say the visible model while the parts are hidden boxes)
// keeps its placement relative to the first part through the fall, so it tumbles with the torso,
// and takes its own local placement back when alive.
class RagdollController final : public Behaviour {
public:
    static constexpr int ALIVE = 0;
    static constexpr int DEAD = 1;

    int State() const { return state; }
    // ALIVE or DEAD; any other value is refused with a logged error naming the object.
    void SetState(int value);

    Vector3 PartSize() const { return partSize; }
    void SetPartSize(const Vector3& value) { partSize = value; }
    float PartMass() const { return partMass; }
    void SetPartMass(float value) { partMass = value; }
    const std::vector<std::string>& PartPaths() const { return partPaths; }
    void SetPartPaths(std::vector<std::string> value) { partPaths = std::move(value); }
    const std::string& RiderPath() const { return riderPath; }
    void SetRiderPath(std::string value) { riderPath = std::move(value); }

    void LateUpdate() override;

    void Reflect(FieldVisitor& v) override;

private:
    struct FallenPart {
        Ref<Transform> Part;
        Ref<RigidBody> Body;
        Ref<Collider> AddedCollider;
        Vector3 Position{0, 0, 0};
        Quaternion Rotation = Quaternion::Identity();
    };

    void Fall();
    void GetUp();
    Vector3 CarriedVelocity() const;

    std::vector<std::string> partPaths{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    Vector3 partSize{0.3f, 0.3f, 0.3f};
    float partMass = 1.0f;

    int state = ALIVE;
    std::vector<FallenPart> fallen;
    Ref<Animator> pausedAnimator;
    std::string riderPath;
    // While dead: the rider, the part it rides, its placement in that part's frame and its own before the fall.
    Ref<Transform> rider;
    Ref<Transform> ridden;
    Vector3 riderOffset{0, 0, 0};
    Quaternion riderTurn = Quaternion::Identity();
    Vector3 riderRestPosition{0, 0, 0};
    Quaternion riderRestRotation = Quaternion::Identity();
};

}  // namespace Engine
