#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {

class PhysicsSystem;

// Makes its object's colliders move under the simulation: dynamic bodies fall and are pushed;
// kinematic ones are moved by code (MovePosition) and push dynamic ones. Every setter refuses
// a value that is not finite with a logged error naming the object.
class RigidBody final : public Component {
public:
    static constexpr float MIN_MASS = 1e-4f;

    float Mass() const { return mass; }
    // Values below MIN_MASS become MIN_MASS.
    void SetMass(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    // Keeps the body upright whatever pushes it (runners).
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    // World units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);

    // The object's world placement; setting it moves the body there at once.
    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    // Kinematic bodies travel to the position over the next fixed step, pushing what is in the
    // way; dynamic bodies are placed there.
    void MovePosition(const Vector3& value);

    void Reflect(FieldVisitor& v) override;

private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t NO_ENTRY = static_cast<std::uint32_t>(-1);

    bool AcceptFinite(const char* field, const Vector3& value) const;
    bool AcceptFinite(const char* field, const Quaternion& value) const;
    void Changed();

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    Vector3 velocity{0, 0, 0};  // kept while the body is out of the simulation
    Vector3 moveTarget{0, 0, 0};
    bool hasMoveTarget = false;
    PhysicsSystem* system = nullptr;
    std::uint32_t entry = NO_ENTRY;
    bool live = false;
};

}  // namespace Engine
