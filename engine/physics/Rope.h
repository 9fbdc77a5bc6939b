#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

class PhysicsSystem;
class RigidBody;
class Transform;

// Holds a rigid body (the weight) on a chain of small simulated links hanging from an anchor:
// the anchor transform when one is set, else this object's own position. The links live only
// in the simulation (no scene objects) and collide with nothing. The chain is laid straight from
// the anchor towards the weight when the rope goes live and holds the weight by its centre: a weight
// placed farther than the length is pulled in, a nearer one hangs on a slack rope.
//
// Cut() lets the weight go for good; the chain stays, dangling from the anchor. Destroying the
// weight leaves the chain dangling the same way; destroying or deactivating the rope frees the
// chain. Changing a field at run time lays the chain again from the anchor.
class Rope final : public Component {
public:
    static constexpr float MIN_LENGTH = 0.01f;
    static constexpr int MAX_SEGMENTS = 64;
    static constexpr float MIN_SEGMENT_MASS = 1e-3f;

    Ref<RigidBody> Body() const { return body; }
    void SetBody(const Ref<RigidBody>& value);
    Ref<Transform> Anchor() const { return anchor; }
    void SetAnchor(const Ref<Transform>& value);
    // Where the rope hangs from, in world space.
    Vector3 AnchorPosition() const;

    float Length() const { return length; }
    // Refused with a logged error when not finite; values below MIN_LENGTH become MIN_LENGTH.
    void SetLength(float value);
    int Segments() const { return segments; }
    // Kept within 1..MAX_SEGMENTS.
    void SetSegments(int value);
    float SegmentMass() const { return segmentMass; }
    // Refused with a logged error when not finite; values below MIN_SEGMENT_MASS become it.
    void SetSegmentMass(float value);

    // True until the rope is cut or its weight is destroyed.
    bool IsAttached() const;
    void Cut();

    // The anchor followed by the lower end of every link; empty while the chain is not simulated.
    std::vector<Vector3> Points() const;

    void Reflect(FieldVisitor& v) override;

private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t NO_HANDLE = static_cast<std::uint32_t>(-1);

    bool AcceptFinite(const char* field, float value) const;
    void Changed();

    Ref<Transform> anchor;
    Ref<RigidBody> body;
    float length = 1.0f;
    int segments = 8;
    float segmentMass = 0.1f;

    bool cut = false;
    PhysicsSystem* system = nullptr;
    std::uint32_t handle = NO_HANDLE;
    const RigidBody* pinnedBody = nullptr;  // compared only, never read: it may be going away
    Vector3 builtAnchor{0, 0, 0};
    bool live = false;
    bool reportedBadAnchor = false;
};

}  // namespace Engine
