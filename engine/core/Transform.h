#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Space.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale in a parent-child hierarchy. Every scene object has one.
//
// World placement is cached: a read of an unchanged transform is a flag test and a copy, with no
// walk up the parents. Any change to a local value or to the parent marks the transform and its
// descendants stale (stopping at one already stale), and the next read recomputes from the parent.
// Reads are const but fill the cache, so transforms of one World are read from one thread.
//
// Version() is a change counter for systems that mirror transforms (physics bodies, draw lists):
//   - while it returns the same number, every placement getter returns the same result, and
//     reading placement never changes it;
//   - after any change to the transform, its parent link or an ancestor it returns a new, larger
//     number (a change by nothing, such as moving by zero, counts too);
//   - it is never 0, so a system can keep 0 for "never synced".
// A system stores the version together with what it read of the placement; one that also writes
// placement (a body pushing its pose back) stores the version read after its write.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value) {
        localPosition = value;
        MarkPlacementChanged();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value) {
        localRotation = value;
        MarkPlacementChanged();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value) {
        localScale = value;
        MarkPlacementChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return Placement().position; }
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const { return Placement().rotation; }
    void SetRotation(const Quaternion& value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring any skew from rotated non-uniform parents.
    Vector3 LossyScale() const { return Placement().scale; }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }

    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent; }
    // keepWorld: keep the world position, rotation and scale; otherwise keep the local ones.
    void SetParent(Transform* newParent, bool keepWorld = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t ChildCount() const { return children.size(); }
    Transform& GetChild(std::size_t index) const { return *children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    // Room for that many more children, so they join without allocating (arrows that stick).
    void ReserveChildren(std::size_t count) { children.reserve(children.size() + count); }
    // A descendant by relative path of names ("Door/Panel"), or null.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // See the class comment for the contract.
    std::uint64_t Version() const {
        Placement();
        return version;
    }

private:
    friend class SceneObject;
    friend class World;

    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    const WorldPlacement& Placement() const {
        if (!placementValid) RecomputePlacement();
        return placement;
    }
    void RecomputePlacement() const;
    void MarkPlacementChanged();
    void MarkStale();
    // Hierarchy links only; the caller keeps the scene's root list in step.
    void LinkToParent(Transform& newParent);
    void UnlinkFromParent();

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale{1, 1, 1};

    // A stale transform has only stale descendants, so marking can stop at the first stale one.
    mutable WorldPlacement placement;
    mutable Matrix4x4 localToWorld;
    mutable Matrix4x4 worldToLocal;
    mutable std::uint64_t version = 0;
    mutable bool placementValid = false;
    mutable bool localToWorldValid = false;
    mutable bool worldToLocalValid = false;
};

}  // namespace Engine
