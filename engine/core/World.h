#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class ProjectSettings;
class SceneObject;
class Transform;
class WorldSystem;

struct Quaternion;
struct Vector3;

struct WorldOptions {
    // Folder of the stored settings; none keeps them in memory only.
    std::optional<std::filesystem::path> DataFolder;
    float FixedDeltaTime = 0.02f;
};

// Owns the loaded scenes and their objects and runs the frame:
// time, fixed steps, input, first-frame hooks, per-frame hooks and routines,
// late hooks, rendering, then the destructions requested during the frame.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static accessors (singletons, the shared random generator) use:
    // the most recently constructed one that still exists.
    static World& Current();
    static bool HasCurrent();

    Engine::Time& Time() { return time; }
    Engine::Random& Random() { return random; }
    Engine::Log& Log() { return log; }
    StoredSettings& Settings() { return *settings; }
    RoutineScheduler& Routines() { return routines; }

    // Objects go to the active scene unless they get a parent.
    Ref<SceneObject> CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction of a scene object (with its descendants) or of a component
    // takes effect at the end of the frame, or after the delay in game seconds.
    void Destroy(Object& object, float delaySeconds = 0);
    void Destroy(const Ref<SceneObject>& object, float delaySeconds = 0);
    // Frees an object tree at once without any hook. Only for trees that never woke:
    // templates, or objects made inside a load scope that is still open (a failed load).
    void Discard(SceneObject& root);
    // A template: an object tree kept out of the loaded scenes. It receives no hooks
    // and is never found by scene queries; Instantiate makes live copies of it.
    Ref<SceneObject> CreateTemplate(std::string name);
    bool IsTemplate(const SceneObject& object) const;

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
    // Also sets the fixed step.
    void SetProject(ProjectSettings project);

    // Keeps the object (it must be a root) when scenes are unloaded.
    void SurviveSceneChange(SceneObject& object);

    Scene& ActiveScene() { return *scenes[activeScene]; }
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    // Destroys the scene's objects at once (disable and destroy hooks) and removes it.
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

    // One frame with the given real frame time in seconds.
    void Step(float unscaledDeltaTime);
    // Quit hooks of every active behaviour, then the stored settings are saved.
    void Quit();
    bool HasQuit() const { return quit; }

    // First component of type T in the loaded scenes: roots in scene order, each
    // root then its active descendants depth-first. Inactive objects are skipped
    // unless asked for.
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const;
    Component* FindComponent(bool (*matches)(const Component&), bool includeInactive) const;

    void AddSystem(std::unique_ptr<WorldSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Per-world state of a scene singleton type, keyed by a per-type address.
    struct SingletonRecord {
        Ref<Component> Instance;
        bool HasHolder = false;
        bool ShuttingDown = false;
    };
    SingletonRecord& Singleton(const void* typeKey) { return singletons[typeKey]; }

    std::size_t ObjectCount() const { return objects.size(); }
    std::size_t FrameCount() const { return frameCount; }

    // Hooks of the object model; called by scene objects and behaviours.
    void OnComponentAttached(Component& component);
    void RefreshActivation(SceneObject& root);
    void RefreshBehaviour(Behaviour& behaviour);

private:
    friend class SceneObject;
    friend class Transform;

    struct DelayedDestruction {
        Ref<Object> Target;
        double At;
    };

    Object* InstantiateCounterpart(const Component& component, Transform* parent);
    void AwakeComponent(Component& component);
    void RunPendingHooks();
    void RunFrameHooks(float unscaledDeltaTime);
    // Marks the frame's hook loops, during which objects are destroyed but not freed.
    struct FramePass {
        explicit FramePass(int& depth) : depth(depth) { ++depth; }
        ~FramePass() { --depth; }
        int& depth;
    };
    void RunStarts();
    void ProcessDestructions();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FreeObjects();
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    template <class F>
    void Guarded(Component& component, const char* hook, F&& call);

    WorldOptions options;
    World* previousCurrent;
    Engine::Log log;
    Engine::Time time;
    Engine::Random random;
    std::unique_ptr<StoredSettings> settings;
    std::unique_ptr<ProjectSettings> project;
    RoutineScheduler routines;

    std::vector<std::unique_ptr<Scene>> scenes;  // the last one holds surviving objects
    std::unique_ptr<Scene> templates;
    std::vector<std::unique_ptr<Scene>> retiredScenes;  // unloaded, kept until their objects are freed
    std::size_t activeScene = 0;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Behaviour*> behaviours;      // creation order
    std::vector<Behaviour*> pendingStart;    // created, not yet started
    std::vector<Behaviour*> startScratch;
    std::vector<Component*> pendingAwake;    // waiting for a load scope to close
    std::vector<Ref<Object>> destroyQueue;  // handles, so a request outlives an early free
    std::vector<DelayedDestruction> delayedDestructions;
    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::unordered_map<const void*, SingletonRecord> singletons;
    int loadDepth = 0;
    int framePassDepth = 0;  // inside the frame's hook loops
    bool freeDeferred = false;
    bool freeing = false;
    bool quit = false;
    std::size_t frameCount = 0;
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {

template <class T>
Ref<T> World::FindObjectOfType(bool includeInactive) const {
    Component* found = FindComponent(&SceneObject::Matches<T>, includeInactive);
    return found ? Ref<T>(dynamic_cast<T*>(found), found->Life()) : Ref<T>();
}

}  // namespace Engine
