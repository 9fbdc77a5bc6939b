/*
 * Keeps a tree of transforms and works out world placement on demand. World-space setters convert
 * their value through the parent and store it with the local setters, which mark the subtree
 * stale; the next read rebuilds placement from the parent down and bumps the version. Both
 * matrices derive from that placement and have their own valid flags. Reparenting also moves the
 * object between a parent's child list and the scene's root list, and carries the subtree into the
 * new parent's scene.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// A zero scale axis inverts to 0 instead of infinity, so scale (2, 0, 4) gives (0.5, 0, 0.25) and
// later products stay finite.
float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }
Vector3 InverseScale(const Vector3& scale) {
    return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
}
}  // namespace

// Asking the parent first recurses up to the nearest valid ancestor, so no transform becomes valid
// under a stale parent. With a parent at (10, 0, 0), unrotated and scaled by 2, local (1, 0, 0)
// lands at (12, 0, 0).
void Transform::RecomputePlacement() const {
    // TransformPoint's arithmetic on the parent, so Position() equals parent->TransformPoint(LocalPosition()) exactly.
    if (parent) {
        const WorldPlacement& above = parent->Placement();
        placement.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition);
        placement.rotation = above.rotation * localRotation;
        placement.scale = Vector3::Scale(above.scale, localScale);
    } else {
        placement = {localPosition, localRotation, localScale};
    }
    placementValid = true;
    // Counted on recomputing, not on marking, so several writes between two reads raise it once.
    ++version;
}

void Transform::MarkPlacementChanged() {
    if (!placementValid) return;
    // A stale transform was counted when it went stale; its next read makes it count again.
    ++GetWorld().placementChanges;
    MarkStale();
}

// The early return leaves no valid matrix behind, because filling either matrix makes the
// placement valid first.
void Transform::MarkStale() {
    if (!placementValid) return;
    placementValid = false;
    localToWorldValid = false;
    worldToLocalValid = false;
    for (Transform* child : children) child->MarkStale();
}

// The new parent may itself be stale, so marking this transform keeps the rule that stale
// transforms have only stale descendants.
void Transform::LinkToParent(Transform& newParent) {
    parent = &newParent;
    newParent.children.push_back(this);
    MarkPlacementChanged();
}

// Needs a non-null parent. The remaining siblings keep their order.
void Transform::UnlinkFromParent() {
    std::erase(parent->children, this);
    parent = nullptr;
    MarkPlacementChanged();
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const WorldPlacement& world = Placement();
    if (!localToWorldValid) {
        localToWorld = Matrix4x4::TRS(world.position, world.rotation, world.scale);
        localToWorldValid = true;
    }
    return localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Needs no placement check: MarkStale clears this flag together with the placement's.
    if (!worldToLocalValid) {
        worldToLocal = LocalToWorldMatrix().Inverse();
        worldToLocalValid = true;
    }
    return worldToLocal;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    const WorldPlacement& world = Placement();
    return world.position + world.rotation * Vector3::Scale(world.scale, point);
}

// Undoes TransformPoint in reverse: position, rotation, then scale. An axis scaled by 0 comes back
// as 0.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const WorldPlacement& world = Placement();
    return Vector3::Scale(InverseScale(world.scale), Quaternion::Inverse(world.rotation) * (point - world.position));
}

// TransformDirection turns the offset but does not scale it, so distances are in world units in
// either space.
void Transform::Translate(const Vector3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(Quaternion::LookRotation(worldPoint - Position(), worldUp));
}

// A transform counts as its own child, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

// Null moves the transform to its scene's roots. The descendant check throws before anything
// changes, so a refused call leaves the hierarchy as it was.
void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this))
        throw std::logic_error("Cannot parent '" + GetSceneObject().Path() + "' under its own descendant '" +
                               newParent->GetSceneObject().Path() + "'");
    Vector3 position, scale;
    Quaternion rotation;
    // Read before unlinking, since these getters go through the old parent.
    if (keepWorld) {
        position = Position();
        rotation = Rotation();
        scale = LossyScale();
    }

    SceneObject& self = GetSceneObject();
    // Must precede the move to another scene: self.scene still names the scene whose root list
    // holds the object.
    if (parent)
        UnlinkFromParent();
    else
        self.scene->RemoveRoot(&self);

    if (newParent) {
        LinkToParent(*newParent);
        // Walked in place: an arrow that sticks into a door must not allocate for it.
        Scene* scene = parent->GetSceneObject().scene;
        const auto moveToScene = [scene](const auto& moveChildren, SceneObject& object) -> void {
            object.scene = scene;
            for (Transform* child : object.GetTransform().children) moveChildren(moveChildren, child->GetSceneObject());
        };
        moveToScene(moveToScene, self);
    } else {
        self.scene->AddRoot(&self);
    }

    // The setters convert through the new parent, so they run after linking. World scale 6 under a
    // parent scaled by 2 becomes local scale 3.
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(parent ? Vector3::Scale(scale, InverseScale(parent->LossyScale())) : scale);
    }
    GetWorld().RefreshActivation(self);
}

// Takes the first child of each name in sibling order and never backtracks: if only the second of
// two "Door" children has a "Panel", "Door/Panel" gives null. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children)
            if (child->GetSceneObject().GetName() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent)
        return static_cast<std::size_t>(std::find(parent->children.begin(), parent->children.end(), this) -
                                        parent->children.begin());
    const auto& roots = GetSceneObject().scene->Roots();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &GetSceneObject()) - roots.begin());
}

// The item is removed before the index is clamped, so the index is its place in the finished list:
// moving A to 1 in A, B, C gives B, A, C.
void Transform::SetSiblingIndex(std::size_t index) {
    auto move = [index](auto& list, auto* item) {
        std::erase(list, item);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
    };
    if (parent)
        move(parent->children, this);
    else
        move(GetSceneObject().scene->roots, &GetSceneObject());
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->children.size() : GetSceneObject().scene->Roots().size());
}

}  // namespace Engine
