#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {

struct ComponentKind;
class ConfigurationCheck;
class FieldVisitor;
class SceneObject;
class Transform;
class World;

// Something attached to a scene object. Behaviours add the per-frame hooks.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner; }
    Ref<SceneObject> GetSceneObjectRef() const;
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& GetName() const override;
    std::string Describe() const override;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

    // Creation hook: runs once, when the component is created on an active object
    // (or when its object first becomes active).
    virtual void Awake() {}
    // Destruction hook: runs once before the component is freed, if it was created.
    virtual void OnDestroy() {}
    // Configurable fields and scene-callable methods, for content and cloning.
    virtual void Reflect(FieldVisitor&) {}
    // Refuses, through the check, a configuration the component cannot work with: content
    // loading asks once every field of the file is read, before any hook runs.
    virtual void CheckConfiguration(ConfigurationCheck&) const {}

    bool IsAwake() const { return awake; }
    bool IsBeingDestroyed() const { return beingDestroyed; }

protected:
    void KeepIdentity(ObjectLife& block) const override;

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner = nullptr;
    bool awake = false;
    bool beingDestroyed = false;
    // Queued by a load scope: woken in creation order when the scope closes, not earlier
    // by a reparenting or activation change made from another component's hook.
    bool awaitingLoad = false;
    // The world's record of this component's type, set when it joins a loaded scene (never
    // on a template), and whether the systems managing that type have been told it is live.
    const ComponentKind* kind = nullptr;
    bool liveForSystems = false;
};

}  // namespace Engine

// The query templates above are defined with the scene object.
#include "engine/core/SceneObject.h"
