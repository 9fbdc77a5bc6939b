#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingletonRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class Log;
class Object;
class ProjectSettings;
class Random;
class RoutineScheduler;
class Scene;
class StoredSettings;
class Time;
class Transform;
class WorldSystem;

struct ComponentKind;
struct Quaternion;
struct Vector3;
struct WorldOptions;

// Owns the loaded scenes and their objects and runs the frame:
// time, fixed steps, input, first-frame hooks, per-frame hooks and routines,
// late hooks, rendering, then the destructions requested during the frame.
class World {
public:
    World();
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static accessors (singletons, the shared random generator) use for code
    // outside any world: the most recently constructed one that still exists. Code inside a
    // world asks its own (Component::GetWorld), so that worlds alive at once stay apart.
    static World& Current();
    static bool HasCurrent();

    Engine::Time& Time();
    Engine::Random& Random();
    Engine::Log& Log();
    StoredSettings& Settings();
    RoutineScheduler& Routines();

    // Objects go to the active scene unless they get a parent.
    Ref<SceneObject> CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction of a scene object (with its descendants) or of a component
    // takes effect at the end of the frame, or after the delay in game seconds.
    void Destroy(Object& object, float delaySeconds = 0);
    void Destroy(const Ref<SceneObject>& object, float delaySeconds = 0);
    // Frees an object tree without any hook. Only for trees that never woke:
    // templates, or objects made inside a load scope that is still open (a failed load).
    void Discard(SceneObject& root);
    // A template: an object tree kept out of the loaded scenes. It receives no hooks
    // and is never found by scene queries; Instantiate makes live copies of it.
    Ref<SceneObject> CreateTemplate(std::string name);
    bool IsTemplate(const SceneObject& object) const;
    // Gives the template root `keep` everything of the template root `replacement` (name, tag,
    // layer, active switch, local placement, components, children) and frees what `keep` held
    // and `replacement` itself. Handles to `keep` and its transform stay valid and see the new
    // tree; references inside the new tree to `replacement` or its transform now name `keep`
    // and its transform. Handles to the old components and children of `keep` test as absent.
    void ReplaceTemplate(SceneObject& keep, SceneObject& replacement);

    // Live copies of an object tree (see ObjectCloner): creation and enable hooks
    // run before these return, first-frame hooks before the copy's first frame.
    Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr);
    Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
    // Copies the component's object and returns the copy's matching component.
    template <class T>
    Ref<T> Instantiate(const T& component, Transform* parent = nullptr) {
        Object* copy = InstantiateCounterpart(component, parent);
        return Ref<T>(dynamic_cast<T*>(copy), copy->Life());
    }

    // Layer and tag names, the collision matrix, the fixed step and gravity; the
    // engine's built-in layers until a project is set.
    const ProjectSettings& Project() const;
    // Also sets the fixed step and tells the systems (WorldSystem::ProjectChanged).
    void SetProject(ProjectSettings project);

    // Keeps the object (it must be a root) when scenes are unloaded.
    void SurviveSceneChange(SceneObject& object);

    Scene& ActiveScene();
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    // Destroys the scene's objects at once (disable and destroy hooks) and removes it;
    // their memory is freed once no frame pass or system dispatch is under way.
    void UnloadScene(Scene& scene);
    // Loaded scenes, in load order, ending with the scene of surviving objects.
    std::vector<Scene*> LoadedScenes() const;

    // While a load scope is open, creation and enable hooks wait; closing it runs
    // every creation hook, then every enable hook. Scopes nest.
    class LoadScope {
    public:
        explicit LoadScope(World& world);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        World& world;
    };

    // Opened by a system while it walks its components and calls out (contacts, a render
    // walk): lifecycle calls to systems queue and objects are not freed until the outermost
    // scope ends. The world opens one around every system hook. Scopes nest.
    class DispatchScope {
    public:
        explicit DispatchScope(World& world);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        World& world;
    };

    // One frame with the given real frame time in seconds.
    void Step(float unscaledDeltaTime);
    // Quit hooks of every active behaviour, then the stored settings are saved.
    void Quit();
    bool HasQuit() const;

    // First component of type T in the loaded scenes: roots in scene order, each
    // root then its active descendants depth-first. Inactive objects are skipped
    // unless asked for.
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const {
        Component* found = FindComponent(&SceneObject::Matches<T>, includeInactive);
        return found ? Ref<T>(dynamic_cast<T*>(found), found->Life()) : Ref<T>();
    }
    Component* FindComponent(bool (*matches)(const Component&), bool includeInactive) const;
    // Appends every matching component of the loaded scenes, in the order FindComponent looks, to
    // a list the caller keeps: once it has grown to fit, a look allocates nothing.
    void CollectComponents(bool (*matches)(const Component&), bool includeInactive,
                           std::vector<Component*>& found) const;

    // Systems hear of the components they manage from the moment they are added; see WorldSystem.
    // Not while systems dispatch.
    void AddSystem(std::unique_ptr<WorldSystem> system);
    // The first added system that is a T (or derives from T).
    template <class T>
    T* GetSystem() const {
        return static_cast<T*>(FindSystem(&SYSTEM_KEY<T>, &CastSystem<T>));
    }

    // Per-world state of a scene singleton type, keyed by a per-type address.
    using SingletonRecord = Engine::SingletonRecord;
    SingletonRecord& Singleton(const void* typeKey);
    // A T of this world's own, made on first use and freed after the world's objects and systems:
    // the per-world state of code that holds no object of its own, such as an event any
    // component of the world may raise. Allocates only on first use.
    template <class T>
    T& Local() {
        return *static_cast<T*>(FindLocal(&LOCAL_KEY<T>, &MakeLocal<T>));
    }
    using LocalValue = std::unique_ptr<void, void (*)(void*)>;

    // Rises whenever a transform's world placement or an object's layer changes, so a system
    // that mirrors them can tell at once that nothing changed since it last synced.
    std::uint64_t PlacementChangeCount() const { return placementChanges; }

    // Every object the world owns, templates included, until it is freed.
    std::size_t ObjectCount() const;
    std::size_t FrameCount() const;

    // Hooks of the object model; called by scene objects and behaviours.
    void OnComponentAttached(Component& component);
    void RefreshActivation(SceneObject& root);
    void RefreshBehaviour(Behaviour& behaviour);

private:
    friend class SceneObject;
    friend class Transform;

    struct Internals;
    class FreeHold;
    enum class Lifecycle : unsigned char;

    template <class T>
    static constexpr char SYSTEM_KEY = 0;
    template <class T>
    static void* CastSystem(WorldSystem& system) {
        return dynamic_cast<T*>(&system);
    }
    void* FindSystem(const void* key, void* (*cast)(WorldSystem&)) const;
    template <class T>
    static constexpr char LOCAL_KEY = 0;
    template <class T>
    static LocalValue MakeLocal() {
        return LocalValue(new T(), [](void* value) { delete static_cast<T*>(value); });
    }
    void* FindLocal(const void* key, LocalValue (*make)());

    Object* InstantiateCounterpart(const Component& component, Transform* parent);
    SceneObject& Own(std::unique_ptr<SceneObject> object);
    void Join(Component& component);
    const ComponentKind& KindOf(const Component& component);
    void AwakeComponent(Component& component);
    void RefreshLive(Component& component);
    void SetLiveForSystems(Component& component, bool live);
    void Announce(Lifecycle event, Component& component);
    void Deliver(Lifecycle event, Component& component);
    void Call(WorldSystem& system, Lifecycle event, Component& component);
    void RunPendingHooks();
    void RunFrameHooks(float unscaledDeltaTime);
    void RunSystems(void (WorldSystem::*hook)(World&));
    void RunStarts();
    void ProcessDestructions();
    void DestroyNow(SceneObject& root);
    void DestroyComponentNow(Component& component);
    void DestroyEverything();
    void FreeObjects();
    void DeliverQueuedNotices();
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    template <class F>
    void Guarded(Component& component, const char* hook, F&& call);

    std::unique_ptr<Internals> in;
    std::uint64_t placementChanges = 0;
};

}  // namespace Engine
