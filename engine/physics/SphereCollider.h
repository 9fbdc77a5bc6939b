#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A ball around the centre; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    // Refused with a logged error when not finite.
    void SetRadius(float value);

    bool Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const override;
    void Reflect(FieldVisitor& v) override;

private:
    float radius = 0.5f;
};

}  // namespace Engine
