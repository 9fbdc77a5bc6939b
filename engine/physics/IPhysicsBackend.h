#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// One collider's shape, in the local space of the object that carries it, already scaled.
struct PhysicsShape {
    enum class Kind : unsigned char { Box, Sphere, Capsule };
    Kind Type = Kind::Box;
    Vector3 Center{0, 0, 0};
    Vector3 Size{1, 1, 1};  // boxes: full extents
    float Radius = 0.5f;    // spheres and capsules
    float Height = 2.0f;    // capsules: end to end, caps included
    int Axis = 1;           // capsules: 0 X, 1 Y, 2 Z
};

enum class PhysicsMotion : unsigned char {
    Static,     // never moves by itself; static objects never pair with each other
    Moved,      // placed by the front every step (a trigger that rides on a body)
    Dynamic,    // simulated
    Kinematic,  // moved by the front, pushes dynamic bodies
};

struct PhysicsObjectDesc {
    std::uint32_t Key = 0;  // reported back in contacts and hits
    PhysicsMotion Motion = PhysicsMotion::Static;
    bool Trigger = false;  // overlaps are reported, nothing is pushed
    std::int32_t Group = 1;
    std::int32_t Mask = -1;
    Vector3 Position{0, 0, 0};
    Quaternion Rotation = Quaternion::Identity();
    std::vector<PhysicsShape> Shapes;  // one or more; part i in contacts is Shapes[i]
    float Mass = 1.0f;
    bool UseGravity = true;
    bool FreezeRotation = false;
    Vector3 Velocity{0, 0, 0};
};

// A touching pair after a step; parts index the objects' shapes.
struct PhysicsContact {
    std::uint32_t KeyA = 0;
    std::uint32_t PartA = 0;
    std::uint32_t KeyB = 0;
    std::uint32_t PartB = 0;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};  // from B towards A
};

struct PhysicsRayHit {
    std::uint32_t Key = 0;
    std::uint32_t Part = 0;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};
    float Fraction = 0;  // along the cast, 0 at its start
};

// A rope: a chain of small bodies hanging from a fixed point, the last one pinned to a body.
// The chain starts straight from the anchor towards the body and holds the body by its centre: a
// body placed farther than the length is pulled in, a nearer one hangs on a slack rope. Segments
// collide with nothing.
struct PhysicsRopeDesc {
    Vector3 Anchor{0, 0, 0};
    std::uint32_t Weight = 0;  // a body handle (dynamic or kinematic)
    float Length = 1.0f;
    int Segments = 1;
    float SegmentMass = 0.1f;
};

// The simulation under the physics system. The front gives only finite values.
class IPhysicsBackend {
public:
    using Handle = std::uint32_t;

    virtual ~IPhysicsBackend() = default;

    virtual Handle Add(const PhysicsObjectDesc& desc) = 0;
    virtual void Remove(Handle handle) = 0;
    virtual void SetPose(Handle handle, const Vector3& position, const Quaternion& rotation) = 0;
    virtual void GetPose(Handle handle, Vector3& position, Quaternion& rotation) const = 0;
    // Kinematic bodies: place at the target and give the velocity that reaches it over the step.
    virtual void MoveKinematic(Handle handle, const Vector3& position, const Quaternion& rotation,
                               float stepSeconds) = 0;
    virtual Vector3 GetVelocity(Handle handle) const = 0;
    virtual void SetVelocity(Handle handle, const Vector3& velocity) = 0;
    // Every shape of the object at `factor` times the size it was added with, per axis, keeping its
    // mass. Exact for boxes whatever the factor; spheres and capsules want the same on every axis.
    virtual void SetScale(Handle handle, const Vector3& factor) = 0;
    virtual void SetGravity(const Vector3& gravity) = 0;
    virtual void Step(float seconds) = 0;
    // Removing a body unpins every rope that holds it; the rope keeps hanging from its anchor.
    virtual Handle AddRope(const PhysicsRopeDesc& desc) = 0;
    virtual void RemoveRope(Handle rope) = 0;
    virtual void MoveRopeAnchor(Handle rope, const Vector3& anchor) = 0;
    // Pins the rope's end to the body's centre (a body that replaced the first weight).
    virtual void PinRope(Handle rope, Handle body) = 0;
    virtual void UnpinRope(Handle rope) = 0;
    // Replaces the list with the anchor followed by the lower end of every segment.
    virtual void GetRopePoints(Handle rope, std::vector<Vector3>& points) const = 0;
    // Replaces the list with the pairs touching after the last step.
    virtual void CollectContacts(std::vector<PhysicsContact>& contacts) const = 0;
    // The first object whose group is in the mask along from..to.
    virtual bool Linecast(const Vector3& from, const Vector3& to, std::int32_t mask, PhysicsRayHit& hit) const = 0;
};

}  // namespace Engine
