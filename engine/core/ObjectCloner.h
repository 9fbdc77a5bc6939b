#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Component;
class Object;
class SceneObject;
class Transform;
class World;
struct Quaternion;
struct Vector3;

// Copies an object tree through reflection: names, tags, layers, active switches,
// local placement and every configured field, leaving out components already destroyed. References into the copied tree
// point at the copy's counterparts; references elsewhere are kept. The copy's
// creation and enable hooks run before Clone returns.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world);
    ~ObjectCloner();
    ObjectCloner(const ObjectCloner&) = delete;
    ObjectCloner& operator=(const ObjectCloner&) = delete;

    // Without a parent the copy is a root at the original's world placement; with
    // one it keeps the original's local placement under it. Position and rotation,
    // when given, are world values.
    Ref<SceneObject> Clone(const SceneObject& original, Transform* parent, const Vector3* position = nullptr,
                           const Quaternion* rotation = nullptr);

    // The copy of an object or component of the cloned tree, or null.
    Object* Counterpart(const Object& original) const;

private:
    // The cloner's tables; kept from one clone to the next, so a clone grows none of them.
    struct Tables;
    static std::unique_ptr<Tables>& SpareTables();

    // Throws for a component type that cannot be cloned; returns the number of objects and components.
    std::size_t CheckClonable(const SceneObject& original) const;
    SceneObject& CopyTree(const SceneObject& original, Transform* parent);
    void CopyFields();

    World& world;
    std::unique_ptr<Tables> tables;
};

}  // namespace Engine
