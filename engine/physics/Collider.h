#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/IPhysicsBackend.h"

#include <cstdint>

namespace Engine {

class PhysicsSystem;
class RigidBody;

// A shape on a scene object that touches others or, as a trigger, reports what passes
// through it. Without a rigid body on its object it is static. Its layer is the object's.
class Collider : public Component {
public:
    Vector3 Center() const { return center; }
    // Refused with a logged error when not finite.
    void SetCenter(const Vector3& value);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // A disabled collider takes no part; one disabled inside a trigger leaves it at once.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    // The rigid body on the same object, if any.
    Ref<RigidBody> AttachedRigidbody() const;

    // The shape at the given world scale of the object; false (and a reason) when unusable.
    virtual bool Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    // Tells the physics system that the shape or its options changed.
    void Changed();
    // Logs the refusal and returns false when the value is not finite.
    bool AcceptFinite(const char* field, float value) const;
    bool AcceptFinite(const char* field, const Vector3& value) const;

private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t NO_ENTRY = static_cast<std::uint32_t>(-1);

    Vector3 center{0, 0, 0};
    bool isTrigger = false;
    bool enabled = true;

    PhysicsSystem* system = nullptr;
    std::uint32_t serial = 0;  // attach order: contacts are dispatched in it
    std::uint32_t entry = NO_ENTRY;
    bool live = false;
};

}  // namespace Engine
