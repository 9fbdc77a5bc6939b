/*
 * Puts a Bullet simulation behind IPhysicsBackend, so callers deal in handles, vectors and
 * quaternions and no Bullet type appears here. Add and AddRope hand out the handles that the other
 * calls take back, and the state lives in one Internals object owned through a pointer.
 */
#pragma once

#include "engine/physics/IPhysicsBackend.h"

#include <memory>

namespace Engine {

// The simulation on Bullet's discrete dynamics world, one fixed step per Step call.
// Runs headless; there is no null stand-in because nothing here needs a device.
class BulletPhysicsBackend final : public IPhysicsBackend {
public:
    BulletPhysicsBackend();
    // Defined where Internals is complete, because unique_ptr needs the full type to delete it.
    ~BulletPhysicsBackend() override;
    // Declaring these also suppresses the implicit moves, so an instance stays where it was made.
    BulletPhysicsBackend(const BulletPhysicsBackend&) = delete;
    BulletPhysicsBackend& operator=(const BulletPhysicsBackend&) = delete;

    Handle Add(const PhysicsObjectDesc& desc) override;
    void Remove(Handle handle) override;
    void SetPose(Handle handle, const Vector3& position, const Quaternion& rotation) override;
    void GetPose(Handle handle, Vector3& position, Quaternion& rotation) const override;
    void MoveKinematic(Handle handle, const Vector3& position, const Quaternion& rotation, float stepSeconds) override;
    Vector3 GetVelocity(Handle handle) const override;
    void SetVelocity(Handle handle, const Vector3& velocity) override;
    void SetScale(Handle handle, const Vector3& factor) override;
    void SetGravity(const Vector3& gravity) override;
    void Step(float seconds) override;
    void CollectContacts(std::vector<PhysicsContact>& contacts) const override;
    bool Linecast(const Vector3& from, const Vector3& to, std::int32_t mask, PhysicsRayHit& hit) const override;
    // Ropes share the Handle type with bodies, so the compiler cannot catch one passed for the
    // other.
    Handle AddRope(const PhysicsRopeDesc& desc) override;
    void RemoveRope(Handle rope) override;
    void MoveRopeAnchor(Handle rope, const Vector3& anchor) override;
    void PinRope(Handle rope, Handle body) override;
    void UnpinRope(Handle rope) override;
    void GetRopePoints(Handle rope, std::vector<Vector3>& points) const override;

private:
    struct Internals;
    std::unique_ptr<Internals> in;
};

}  // namespace Engine
