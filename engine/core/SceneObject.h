#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceTest.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Transform;
class World;

// A named object in the scene hierarchy, with a tag, a layer, an active switch,
// a transform and components. Created and owned by the World.
class SceneObject final : public Object {
public:
    using ComponentMatcher = bool (*)(const Component&);

    ~SceneObject() override;

    const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Path from the root: "Level/Door/Panel".
    std::string Describe() const override;
    std::string Path() const { return Describe(); }

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    bool SurvivesSceneChange() const { return survivesSceneChange; }
    Scene& GetScene() const { return *scene; }
    World& GetWorld() const { return *world; }
    Transform& GetTransform() const { return *transform; }

    template <class T, class... A>
    Ref<T> AddComponent(A&&... arguments) {
        auto component = std::make_unique<T>(std::forward<A>(arguments)...);
        T* raw = component.get();
        raw->typeId = StaticTypeId<T>::Get();  // made here as exactly a T
        Attach(std::move(component));
        return Ref<T>(raw);
    }
    // Attaches a component made elsewhere (content loading, cloning).
    Component& Attach(std::unique_ptr<Component> component);
    // Room for that many components, for code that attaches a known number.
    void ReserveComponents(std::size_t count) { components.reserve(count); }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    Ref<T> GetComponent() const {
        return Wrap<T>(FindOwn(&Matches<T>));
    }
    template <class T>
    void GetComponents(std::vector<Ref<T>>& results) const {
        results.clear();
        for (const auto& c : components)
            if (auto* t = Match<T>(c.get())) results.push_back(Ref<T>(t, c->Life()));
    }
    // This object first, then its descendants depth-first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Wrap<T>(FindInChildren(&Matches<T>, includeInactive));
    }
    // This object first, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Wrap<T>(FindInParents(&Matches<T>, includeInactive));
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& results, bool includeInactive = false) const {
        results.clear();
        std::vector<Component*> found;
        CollectInChildren(&Matches<T>, includeInactive, found);
        for (Component* c : found) results.push_back(Ref<T>(Match<T>(c), c->Life()));
    }

    Component* FindOwn(ComponentMatcher matches) const;
    Component* FindInChildren(ComponentMatcher matches, bool includeInactive) const;
    Component* FindInParents(ComponentMatcher matches, bool includeInactive) const;
    void CollectInChildren(ComponentMatcher matches, bool includeInactive, std::vector<Component*>& found) const;

    template <class T>
    static bool Matches(const Component& component) {
        return InstanceTest<T>::Of(component);
    }

protected:
    void KeepIdentity(ObjectLife& block) const override;

private:
    friend class World;
    friend class Transform;

    SceneObject(World& world, Scene& scene, std::string name);
    static constexpr std::size_t TYPICAL_COMPONENT_COUNT = 4;

    // A component known to be a T seen as one: a plain cast for component types, a
    // checked one across to interfaces.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
    template <class T>
    static T* Match(Component* component) {
        return Matches<T>(*component) ? As<T>(component) : nullptr;
    }
    template <class T>
    static Ref<T> Wrap(Component* component) {
        return component ? Ref<T>(As<T>(component), component->Life()) : Ref<T>();
    }

    World* world;
    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool survivesSceneChange = false;
    bool destroyRequested = false;
    std::size_t worldSlot = 0;  // index in the world's list of objects it owns, for removal in place
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
