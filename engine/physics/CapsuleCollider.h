#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along one local axis: height is end to end, caps included, and never less
// than the diameter (a shorter one is a ball).
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius; }
    // Refused with a logged error when not finite.
    void SetRadius(float value);
    float Height() const { return height; }
    // Refused with a logged error when not finite.
    void SetHeight(float value);
    Direction Axis() const { return axis; }
    void SetAxis(Direction value);

    bool Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const override;
    void Reflect(FieldVisitor& v) override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    Direction axis = Direction::Y;
};

}  // namespace Engine
