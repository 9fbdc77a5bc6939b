#pragma once

#include "engine/physics/IPhysicsBackend.h"

namespace Engine {

// What every collider shape must be before it reaches the simulation.
class ShapeChecks {
public:
    // Below this a shape is degenerate for the solver.
    static constexpr float MIN_EXTENT = 1e-4f;

    static Vector3 Absolute(const Vector3& v);
    static float LargestAxis(const Vector3& scale);
    // A collider its object's scale has brought below this on some axis touches nothing: shrinking
    // a piece to nothing is how content makes it vanish, and specks only jitter in the solver.
    static constexpr float SPECK_EXTENT = 1e-3f;

    // Finite centre and extents, every extent at least MIN_EXTENT.
    static bool Usable(const PhysicsShape& shape, const char*& problem);
    static bool IsSpeck(const PhysicsShape& shape);
    static bool IsFinite(const Vector3& v);
    static bool IsFinite(const Quaternion& q);
};

}  // namespace Engine
