#pragma once

#include "engine/core/ObjectLife.h"
#include "engine/core/TypeId.h"

#include <string>

namespace Engine {

struct TypeInfo;

// Base of everything that tests as absent once destroyed: scene objects,
// components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life->Alive(); }
    int InstanceId() const { return instanceId; }
    ObjectLife* Life() const { return life; }

    // The type registry's id of this object's type, looked up at most once.
    TypeId GetTypeId() const { return typeId != NO_TYPE_ID ? typeId : ResolveTypeId(); }
    // Null for a type that is not registered.
    const TypeInfo* RegisteredType() const;

    virtual const std::string& GetName() const = 0;
    // Where the object stands, for error messages ("Level/Door/Panel").
    virtual std::string Describe() const { return GetName(); }

protected:
    void MarkDestroyed();
    // Leaves in the liveness block what naming this object takes once it is gone.
    virtual void KeepIdentity(ObjectLife& block) const;
    // For an object whose path continues through this one: keeps this one's identity
    // if it is already destroyed (a live one is named as it stands when asked).
    void KeepIdentityIfDestroyed() const;

private:
    friend class Component;  // keeps its owner's identity
    friend class SceneObject;
    friend class TypeRegistry;

    TypeId ResolveTypeId() const;

    ObjectLife* life;
    int instanceId;
    mutable TypeId typeId = NO_TYPE_ID;
};

}  // namespace Engine
