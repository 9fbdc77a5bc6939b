#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of the given full size around the centre, in the object's local space.
class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return size; }
    // Refused with a logged error when not finite.
    void SetSize(const Vector3& value);

    bool Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const override;
    void Reflect(FieldVisitor& v) override;

private:
    Vector3 size{1, 1, 1};
};

}  // namespace Engine
