#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {
World* currentWorld = nullptr;
}

World::World(WorldOptions worldOptions)
    : options(std::move(worldOptions)),
      previousCurrent(currentWorld),
      settings(std::make_unique<StoredSettings>(log, options.DataFolder)),
      routines(time, log) {
    time.SetFixedDeltaTime(options.FixedDeltaTime);
    scenes.push_back(std::make_unique<Scene>("Main"));
    scenes.push_back(std::make_unique<Scene>("Surviving"));
    templates = std::make_unique<Scene>("Templates");
    currentWorld = this;
}

World::~World() {
    routines.StopAll();
    for (auto& scene : scenes) {
        const std::vector<SceneObject*> roots = scene->Roots();
        for (SceneObject* root : roots) DestroyNow(*root);
    }
    const std::vector<SceneObject*> templateRoots = templates->Roots();
    for (SceneObject* root : templateRoots) DestroyNow(*root);
    FreeObjects();
    systems.clear();
    if (currentWorld == this) currentWorld = previousCurrent;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("No game world exists");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

Ref<SceneObject> World::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : ActiveScene();
    std::unique_ptr<SceneObject> object(new SceneObject(*this, scene, std::move(name)));
    SceneObject& created = *object;
    objects.push_back(std::move(object));
    created.transform = &static_cast<Transform&>(created.Attach(std::make_unique<Transform>()));
    // A new object has no children and nothing to wake, so it joins its parent directly.
    if (parent) {
        created.transform->LinkToParent(*parent);
    } else {
        scene.AddRoot(&created);
    }
    return Ref<SceneObject>(&created);
}

Ref<SceneObject> World::CreateTemplate(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, *templates, std::move(name)));
    SceneObject& created = *object;
    objects.push_back(std::move(object));
    templates->AddRoot(&created);
    created.transform = &static_cast<Transform&>(created.Attach(std::make_unique<Transform>()));
    return Ref<SceneObject>(&created);
}

void World::Discard(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* object : subtree)
        for (const auto& c : object->components)
            if (c->awake)
                throw std::logic_error("'" + root.Path() + "' has been created in the scene; destroy it instead");
    DestroyNow(root);  // nothing is awake, so no hook runs
    FreeObjects();
}

const ProjectSettings& World::Project() const {
    static const ProjectSettings builtIn;
    return project ? *project : builtIn;
}

void World::SetProject(ProjectSettings settings) {
    project = std::make_unique<ProjectSettings>(std::move(settings));
    time.SetFixedDeltaTime(project->FixedDeltaTime);
}

bool World::IsTemplate(const SceneObject& object) const { return object.scene == templates.get(); }

Ref<SceneObject> World::Instantiate(const SceneObject& original, Transform* parent) {
    return ObjectCloner(*this).Clone(original, parent);
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    return ObjectCloner(*this).Clone(original, parent, &position, &rotation);
}

Object* World::InstantiateCounterpart(const Component& component, Transform* parent) {
    ObjectCloner cloner(*this);
    cloner.Clone(component.GetSceneObject(), parent);
    return cloner.Counterpart(component);
}

void World::Destroy(Object& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0) {
        delayedDestructions.push_back({Ref<Object>(&object), time.GameTime() + delaySeconds});
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        log.Error("A transform cannot be destroyed on its own; destroy its scene object", transform,
                  transform->Describe());
        return;
    }
    destroyQueue.emplace_back(&object);
}

void World::Destroy(const Ref<SceneObject>& object, float delaySeconds) {
    if (object) Destroy(*object.Get(), delaySeconds);
}

void World::SurviveSceneChange(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        log.Warning("Only root objects can survive scene changes", &object, object.Path());
        return;
    }
    object.survivesSceneChange = true;
    Scene& surviving = *scenes.back();
    if (object.scene == &surviving) return;
    object.scene->RemoveRoot(&object);
    surviving.AddRoot(&object);
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->scene = &surviving;
}

Scene& World::CreateScene(std::string name) {
    scenes.insert(scenes.end() - 1, std::make_unique<Scene>(std::move(name)));
    return *scenes[scenes.size() - 2];
}

void World::SetActiveScene(Scene& scene) {
    for (std::size_t i = 0; i + 1 < scenes.size(); ++i)
        if (scenes[i].get() == &scene) activeScene = i;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == scenes.back().get()) throw std::logic_error("The scene of surviving objects cannot be unloaded");
    const std::vector<SceneObject*> roots = scene.Roots();
    for (SceneObject* root : roots) DestroyNow(*root);
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Objects keep a pointer to their scene until they are freed, so the scene is
    // dropped only once nothing of it remains.
    const bool wasActive = static_cast<std::size_t>(it - scenes.begin()) == activeScene;
    retiredScenes.push_back(std::move(*it));
    scenes.erase(it);
    FreeObjects();
    if (scenes.size() == 1) scenes.insert(scenes.begin(), std::make_unique<Scene>("Main"));
    if (wasActive || activeScene + 1 >= scenes.size()) activeScene = 0;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : scenes) result.push_back(scene.get());
    return result;
}

World::LoadScope::LoadScope(World& world) : world(world) { ++world.loadDepth; }

World::LoadScope::~LoadScope() {
    if (--world.loadDepth == 0) world.RunPendingHooks();
}

template <class F>
void World::Guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log.Error(std::string(hook) + " of " + component.Describe() + " failed: " + error.what(), &component,
                  component.Describe());
    }
}

void World::OnComponentAttached(Component& component) {
    if (IsTemplate(*component.owner)) return;  // templates are data: no hooks, no frame lists
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours.push_back(behaviour);
        pendingStart.push_back(behaviour);
    }
    if (loadDepth > 0) {
        component.awaitingLoad = true;
        pendingAwake.push_back(&component);
        return;
    }
    if (!component.owner->ActiveInHierarchy()) return;
    AwakeComponent(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) RefreshBehaviour(*behaviour);
}

void World::AwakeComponent(Component& component) {
    if (component.awake || component.beingDestroyed || component.awaitingLoad) return;
    component.awake = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

void World::RunPendingHooks() {
    std::vector<Component*> pending;
    pending.swap(pendingAwake);
    std::vector<Ref<Component>> alive;
    alive.reserve(pending.size());
    for (Component* c : pending) alive.emplace_back(c);
    for (const Ref<Component>& c : alive) {
        if (!c) continue;
        c->awaitingLoad = false;
        if (c->owner->ActiveInHierarchy()) AwakeComponent(*c.Get());
    }
    for (const Ref<Component>& c : alive)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.TryGet())) RefreshBehaviour(*behaviour);
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    const bool shouldLive = behaviour.awake && behaviour.enabled && !behaviour.beingDestroyed &&
                            behaviour.owner->ActiveInHierarchy();
    if (shouldLive == behaviour.live) return;
    behaviour.live = shouldLive;
    if (shouldLive)
        Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    else
        Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (std::size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* child : out[i]->transform->Children()) out.push_back(&child->GetSceneObject());
}

void World::RefreshActivation(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<Component>> components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) components.emplace_back(c.get());
    if (loadDepth == 0) {
        for (const Ref<Component>& c : components)
            if (c && c->owner->ActiveInHierarchy()) AwakeComponent(*c.Get());
    }
    for (const Ref<Component>& c : components) {
        auto* behaviour = dynamic_cast<Behaviour*>(c.TryGet());
        if (!behaviour) continue;
        RefreshBehaviour(*behaviour);
        if (!behaviour->owner->ActiveInHierarchy()) routines.StopAllOf(behaviour);
    }
}

Component* World::FindComponent(bool (*matches)(const Component&), bool includeInactive) const {
    for (const auto& scene : scenes)
        for (SceneObject* root : scene->Roots())
            if (Component* found = root->FindInChildren(matches, includeInactive)) return found;
    return nullptr;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) { systems.push_back(std::move(system)); }

void World::Step(float unscaledDeltaTime) {
    ++frameCount;
    {
        FramePass pass(framePassDepth);
        RunFrameHooks(unscaledDeltaTime);
    }
    if (!delayedDestructions.empty()) {
        const double now = time.GameTime();
        for (const DelayedDestruction& d : delayedDestructions)
            if (d.At <= now && d.Target) destroyQueue.push_back(d.Target);
        std::erase_if(delayedDestructions, [now](const DelayedDestruction& d) { return d.At <= now || !d.Target; });
    }
    ProcessDestructions();
    settings->Tick(unscaledDeltaTime);
}

void World::RunFrameHooks(float unscaledDeltaTime) {
    const int fixedSteps = time.BeginFrame(unscaledDeltaTime);
    for (int step = 0; step < fixedSteps; ++step) {
        time.BeginFixedStep();
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b->live && b->started) Guarded(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
        }
        for (auto& system : systems) system->FixedStep(*this);
        routines.ResumeFixedStep();
        time.EndFixedStep();
    }
    for (auto& system : systems) system->Input(*this);
    RunStarts();
    {
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b->live && b->started) Guarded(*b, "Update", [b] { b->Update(); });
        }
    }
    routines.ResumeFrame();
    for (auto& system : systems) system->AfterUpdate(*this);
    {
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b->live && b->started) Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
        }
    }
    for (auto& system : systems) system->Render(*this);
}

void World::RunStarts() {
    startScratch.clear();
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i];
        if (b->beingDestroyed || b->started) continue;
        if (!b->live) {
            startScratch.push_back(b);
            continue;
        }
        b->started = true;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    pendingStart.swap(startScratch);
    startScratch.clear();
}

void World::ProcessDestructions() {
    if (destroyQueue.empty()) {
        if (freeDeferred) FreeObjects();
        return;
    }
    std::vector<Ref<Object>> batch;
    while (!destroyQueue.empty()) {
        batch.clear();
        batch.swap(destroyQueue);
        for (const Ref<Object>& queued : batch) {
            Object* object = queued.TryGet();  // absent when something destroyed it since the request
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                DestroyNow(*sceneObject);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(*component);
        }
    }
    for (auto& system : systems) system->EndOfFrame(*this);
    FreeObjects();
}

void World::DestroyNow(SceneObject& root) {
    if (root.destroyRequested) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*> components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) components.push_back(c.get());
    for (Component* c : components) c->beingDestroyed = true;
    for (Component* c : components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c)) {
            RefreshBehaviour(*behaviour);
            routines.StopAllOf(behaviour);
        }
    for (Component* c : components)
        if (c->awake) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    for (Component* c : components) c->MarkDestroyed();
    for (SceneObject* object : subtree) {
        object->MarkDestroyed();
        object->destroyRequested = true;
    }
    if (root.transform->Parent())
        root.transform->UnlinkFromParent();
    else
        root.scene->RemoveRoot(&root);
}

void World::DestroyComponentNow(Component& component) {
    if (component.beingDestroyed) return;
    component.beingDestroyed = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        RefreshBehaviour(*behaviour);
        routines.StopAllOf(behaviour);
    }
    if (component.awake) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.MarkDestroyed();
}

void World::FreeObjects() {
    // Inside the frame's hook loops the lists must not shift; the frame frees at its end.
    if (framePassDepth > 0) {
        freeDeferred = true;
        return;
    }
    freeDeferred = false;
    auto dead = [](const Behaviour* b) { return b->beingDestroyed; };
    std::erase_if(behaviours, dead);
    std::erase_if(pendingStart, dead);
    std::erase_if(pendingAwake, [](const Component* c) { return c->beingDestroyed; });
    for (auto& object : objects)
        if (!object->destroyRequested)
            std::erase_if(object->components, [](const auto& c) { return c->beingDestroyed; });
    std::erase_if(objects, [](const auto& object) { return object->destroyRequested; });
    retiredScenes.clear();
}

void World::Quit() {
    if (quit) return;
    quit = true;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->live) Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
    settings->Save();
}

}  // namespace Engine
