#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMapper.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOptions.h"
#include "engine/core/WorldSystem.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

// What the world knows of one dynamic component type: whether it is a behaviour, and the
// systems that manage it in the order they were added.
struct ComponentKind {
    const std::type_info* Type = nullptr;
    bool IsBehaviour = false;
    std::vector<WorldSystem*> Systems;
    std::size_t SystemsChecked = 0;  // how many of the world's systems it has been matched against
};

enum class World::Lifecycle : unsigned char { Attached, Live, NotLive, Freeing };

namespace {

World* currentWorld = nullptr;

// Destroy hooks run at teardown may make objects; after this many rounds the rest go without hooks.
constexpr int TEARDOWN_ROUNDS = 4;

// Kinds by the address of the dynamic type's type_info, looked up on every attach: open
// addressing in a power-of-two table, so a lookup is a multiply and a probe or two.
class KindTable {
public:
    ComponentKind* Find(const std::type_info& type) const {
        if (slots.empty()) return nullptr;
        for (std::size_t i = Home(&type);; i = (i + 1) & (slots.size() - 1)) {
            if (slots[i].Type == &type) return slots[i].Kind;
            if (!slots[i].Type) return nullptr;
        }
    }
    void Add(const std::type_info& type, ComponentKind& kind) {
        if ((count + 1) * 2 > slots.size()) Grow();
        Place(&type, &kind);
        ++count;
    }

private:
    struct Slot {
        const std::type_info* Type = nullptr;
        ComponentKind* Kind = nullptr;
    };
    std::size_t Home(const std::type_info* type) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) &
               (slots.size() - 1);
    }
    void Place(const std::type_info* type, ComponentKind* kind) {
        std::size_t i = Home(type);
        while (slots[i].Type) i = (i + 1) & (slots.size() - 1);
        slots[i] = {type, kind};
    }
    void Grow() {
        std::vector<Slot> old(slots.empty() ? 16 : slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old)
            if (slot.Type) Place(slot.Type, slot.Kind);
    }

    std::vector<Slot> slots;
    std::size_t count = 0;
};

}  // namespace

struct World::Internals {
    struct DelayedDestruction {
        Ref<Object> Target;
        double At;
    };
    struct Notice {
        Lifecycle Event;
        Component* Target;
    };
    // What one activation refresh or destruction walks. Hooks it runs may refresh activation or
    // destroy again, so each nesting depth has its own lists, kept at a stable address and reused, so
    // that switching objects on or off and destroying them allocates nothing once warm.
    struct ActivationLists {
        std::vector<SceneObject*> subtree;
        std::vector<Component*> components;
    };
    struct ListsLease {
        std::size_t& depth;
        ActivationLists& lists;
        ~ListsLease() { --depth; }
    };
    ListsLease LeaseLists() {
        if (activationDepth == activationLists.size()) activationLists.push_back(std::make_unique<ActivationLists>());
        ActivationLists& lists = *activationLists[activationDepth++];
        lists.subtree.clear();
        lists.components.clear();
        return {activationDepth, lists};
    }

    explicit Internals(WorldOptions worldOptions)
        : options(std::move(worldOptions)),
          previousCurrent(currentWorld),
          settings(log, options.DataFolder),
          routines(time, log) {}

    static Behaviour* AsBehaviour(Component& component) {
        return component.kind && component.kind->IsBehaviour ? static_cast<Behaviour*>(&component) : nullptr;
    }

    // Takes the behaviour out of the frame lists; the gap it leaves is swept later.
    void Unlist(Behaviour& behaviour) {
        if (behaviour.frameSlot != Behaviour::NO_SLOT) {
            behaviours[behaviour.frameSlot] = nullptr;
            ++frameListGaps;
        }
        if (behaviour.startSlot != Behaviour::NO_SLOT) pendingStart[behaviour.startSlot] = nullptr;
    }

    // A quarter of gaps at most, so the frame loops stay short and each sweep is paid for by the frees before it.
    void SweepFrameList() {
        if (frameListGaps == 0 || frameListGaps * 4 < behaviours.size()) return;
        std::erase(behaviours, nullptr);
        for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->frameSlot = i;
        frameListGaps = 0;
    }

    // Frees the object: the last owned object takes its slot.
    void Release(SceneObject& object) {
        const std::size_t slot = object.worldSlot;
        if (slot + 1 != objects.size()) {
            std::swap(objects[slot], objects.back());
            objects[slot]->worldSlot = slot;
        }
        objects.pop_back();
    }

    bool HasDoomed() const { return !doomedObjects.empty() || !doomedComponents.empty(); }

    WorldOptions options;
    World* previousCurrent;
    Engine::Log log;
    Engine::Time time;
    Engine::Random random;
    StoredSettings settings;
    std::unique_ptr<ProjectSettings> project;
    RoutineScheduler routines;

    std::vector<std::unique_ptr<Scene>> scenes;  // the last one holds surviving objects
    std::unique_ptr<Scene> templates;
    std::vector<std::unique_ptr<Scene>> retiredScenes;  // unloaded, kept until their objects are freed
    std::size_t activeScene = 0;

    std::vector<std::unique_ptr<SceneObject>> objects;  // every owned object, at its worldSlot
    std::vector<Behaviour*> behaviours;                 // creation order; a freed one leaves a gap
    std::size_t frameListGaps = 0;
    std::vector<Behaviour*> pendingStart;  // created, not yet started; a freed one leaves a gap
    std::vector<Behaviour*> startScratch;
    std::vector<Component*> pendingAwake;  // waiting for a load scope to close

    std::vector<Ref<Object>> destroyQueue;  // handles, so a request outlives an early free
    std::vector<Ref<Object>> destroyBatch;
    std::vector<DelayedDestruction> delayedDestructions;
    // Destroyed and waiting to be freed: whole objects, and components destroyed on their own.
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    std::vector<SceneObject*> objectBatch;
    std::vector<Component*> componentBatch;

    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::unordered_map<const void*, void*> systemLookup;  // GetSystem results by type key
    std::vector<std::unique_ptr<ComponentKind>> kinds;
    KindTable kindByType;
    std::vector<Notice> notices;  // lifecycle calls waiting for the systems' dispatch to end
    std::vector<std::unique_ptr<ActivationLists>> activationLists;  // by nesting depth
    std::size_t activationDepth = 0;

    std::unordered_map<const void*, SingletonRecord> singletons;
    int loadDepth = 0;
    int freeHolds = 0;      // frame passes, dispatches and hook-running operations under way
    int dispatchDepth = 0;  // open dispatch scopes
    bool silenced = false;  // no more hooks: teardown gave up on objects its hooks keep making
    bool quit = false;
    std::size_t frameCount = 0;
};

// Keeps memory in place while an operation walks objects and runs hooks that may destroy or
// unload; what they destroyed is freed when the outermost hold ends.
class World::FreeHold {
public:
    explicit FreeHold(World& world) : world(world) { ++world.in->freeHolds; }
    ~FreeHold() {
        if (--world.in->freeHolds == 0 && world.in->HasDoomed()) world.FreeObjects();
    }
    FreeHold(const FreeHold&) = delete;
    FreeHold& operator=(const FreeHold&) = delete;

private:
    World& world;
};

World::World() : World(WorldOptions{}) {}

World::World(WorldOptions options) : in(std::make_unique<Internals>(std::move(options))) {
    in->time.SetFixedDeltaTime(in->options.FixedDeltaTime);
    in->scenes.push_back(std::make_unique<Scene>("Main"));
    in->scenes.push_back(std::make_unique<Scene>("Surviving"));
    in->templates = std::make_unique<Scene>("Templates");
    currentWorld = this;
}

World::~World() {
    in->routines.StopAll();
    for (int round = 0; round <= TEARDOWN_ROUNDS && !in->objects.empty(); ++round) {
        in->silenced = round == TEARDOWN_ROUNDS;
        DestroyEverything();
    }
    // Last added, first gone, each out of the list (and the lookups) before it goes: a system may still
    // reach those it was installed on top of as it goes, and never one already gone.
    while (!in->systems.empty()) {
        std::unique_ptr<WorldSystem> last = std::move(in->systems.back());
        in->systems.pop_back();
        in->systemLookup.clear();
        last.reset();
    }
    if (currentWorld == this) currentWorld = in->previousCurrent;
}

void World::DestroyEverything() {
    FreeHold hold(*this);
    std::vector<Scene*> all = LoadedScenes();
    all.push_back(in->templates.get());
    for (Scene* scene : all) {
        const std::vector<SceneObject*> roots = scene->Roots();
        for (SceneObject* root : roots) DestroyNow(*root);
    }
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("No game world exists");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

Time& World::Time() { return in->time; }
Random& World::Random() { return in->random; }
Log& World::Log() { return in->log; }
StoredSettings& World::Settings() { return in->settings; }
RoutineScheduler& World::Routines() { return in->routines; }
bool World::HasQuit() const { return in->quit; }
std::size_t World::ObjectCount() const { return in->objects.size(); }
std::size_t World::FrameCount() const { return in->frameCount; }
World::SingletonRecord& World::Singleton(const void* typeKey) { return in->singletons[typeKey]; }

SceneObject& World::Own(std::unique_ptr<SceneObject> object) {
    object->worldSlot = in->objects.size();
    in->objects.push_back(std::move(object));
    return *in->objects.back();
}

Ref<SceneObject> World::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : ActiveScene();
    SceneObject& created = Own(std::unique_ptr<SceneObject>(new SceneObject(*this, scene, std::move(name))));
    auto transform = std::make_unique<Transform>();
    created.transform = transform.get();
    // Linked before it is attached, so the transform joins knowing whether its parent is active.
    if (parent) {
        created.transform->LinkToParent(*parent);
    } else {
        scene.AddRoot(&created);
    }
    created.Attach(std::move(transform));
    return Ref<SceneObject>(&created);
}

Ref<SceneObject> World::CreateTemplate(std::string name) {
    SceneObject& created = Own(std::unique_ptr<SceneObject>(new SceneObject(*this, *in->templates, std::move(name))));
    in->templates->AddRoot(&created);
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
    FreeHold hold(*this);
    DestroyNow(root);  // nothing is awake, so no hook runs
}

void World::ReplaceTemplate(SceneObject& keep, SceneObject& replacement) {
    const bool roots = !keep.transform->Parent() && !replacement.transform->Parent();
    if (!IsTemplate(keep) || !IsTemplate(replacement) || !roots || &keep == &replacement)
        throw std::logic_error("ReplaceTemplate: '" + keep.Path() + "' and '" + replacement.Path() +
                               "' must be two template roots");
    FreeHold hold(*this);
    const std::vector<Transform*> oldChildren = keep.transform->Children();
    for (Transform* child : oldChildren) DestroyNow(child->GetSceneObject());
    for (const auto& c : keep.components)
        if (c.get() != keep.transform) DestroyComponentNow(*c);

    keep.name = replacement.name;
    keep.tag = replacement.tag;
    keep.SetLayer(replacement.layer);
    keep.activeSelf = replacement.activeSelf;
    Transform& placement = *keep.transform;
    placement.SetLocalPosition(replacement.transform->LocalPosition());
    placement.SetLocalRotation(replacement.transform->LocalRotation());
    placement.SetLocalScale(replacement.transform->LocalScale());
    // Components first, so each child's path runs through its new root when it is moved.
    for (auto& c : replacement.components) {
        if (c.get() == replacement.transform) continue;
        c->owner = &keep;
        keep.components.push_back(std::move(c));
    }
    std::erase(replacement.components, nullptr);
    const std::vector<Transform*> newChildren = replacement.transform->Children();
    for (Transform* child : newChildren) child->SetParent(&placement, false);

    std::vector<SceneObject*> tree;
    CollectSubtree(keep, tree);
    ReferenceMapper toKept([&](Object& target) -> Object* {
        if (&target == &replacement) return &keep;
        if (&target == replacement.transform) return &placement;
        return &target;
    });
    for (SceneObject* object : tree)
        for (const auto& c : object->components)
            if (!c->beingDestroyed) c->Reflect(toKept);
    DestroyNow(replacement);
}

const ProjectSettings& World::Project() const {
    static const ProjectSettings builtIn;
    return in->project ? *in->project : builtIn;
}

void World::SetProject(ProjectSettings settings) {
    in->project = std::make_unique<ProjectSettings>(std::move(settings));
    in->time.SetFixedDeltaTime(in->project->FixedDeltaTime);
    RunSystems(&WorldSystem::ProjectChanged);
}

bool World::IsTemplate(const SceneObject& object) const { return object.scene == in->templates.get(); }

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
        in->delayedDestructions.push_back({Ref<Object>(&object), in->time.GameTime() + delaySeconds});
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        in->log.Error("A transform cannot be destroyed on its own; destroy its scene object", transform,
                      transform->Describe());
        return;
    }
    in->destroyQueue.emplace_back(&object);
}

void World::Destroy(const Ref<SceneObject>& object, float delaySeconds) {
    if (object) Destroy(*object.Get(), delaySeconds);
}

void World::SurviveSceneChange(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        in->log.Warning("Only root objects can survive scene changes", &object, object.Path());
        return;
    }
    object.survivesSceneChange = true;
    Scene& surviving = *in->scenes.back();
    if (object.scene == &surviving) return;
    object.scene->RemoveRoot(&object);
    surviving.AddRoot(&object);
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->scene = &surviving;
}

Scene& World::ActiveScene() { return *in->scenes[in->activeScene]; }

Scene& World::CreateScene(std::string name) {
    auto& scenes = in->scenes;
    scenes.insert(scenes.end() - 1, std::make_unique<Scene>(std::move(name)));
    return *scenes[scenes.size() - 2];
}

void World::SetActiveScene(Scene& scene) {
    for (std::size_t i = 0; i + 1 < in->scenes.size(); ++i)
        if (in->scenes[i].get() == &scene) in->activeScene = i;
}

void World::UnloadScene(Scene& scene) {
    auto& scenes = in->scenes;
    if (&scene == scenes.back().get()) throw std::logic_error("The scene of surviving objects cannot be unloaded");
    auto loaded = [&] {
        return std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    };
    if (loaded() == scenes.end()) return;  // already unloaded, by a hook of the unload under way
    FreeHold hold(*this);
    // Destroy hooks may make new objects in the scene; they go with it. Roots whose destruction
    // is under way further up (a destroy hook unloading its own scene) leave the scene as it ends.
    for (bool destroying = true; destroying;) {
        destroying = false;
        const std::vector<SceneObject*> roots = scene.Roots();
        for (SceneObject* root : roots)
            if (!root->transform->beingDestroyed) {
                DestroyNow(*root);
                destroying = true;
            }
    }
    auto it = loaded();
    if (it == scenes.end()) return;  // a destroy hook unloaded it meanwhile
    // Objects keep a pointer to their scene until they are freed, so the scene is
    // dropped only once nothing of it remains.
    const bool wasActive = static_cast<std::size_t>(it - scenes.begin()) == in->activeScene;
    in->retiredScenes.push_back(std::move(*it));
    scenes.erase(it);
    if (scenes.size() == 1) scenes.insert(scenes.begin(), std::make_unique<Scene>("Main"));
    if (wasActive || in->activeScene + 1 >= scenes.size()) in->activeScene = 0;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : in->scenes) result.push_back(scene.get());
    return result;
}

World::LoadScope::LoadScope(World& world) : world(world) { ++world.in->loadDepth; }

World::LoadScope::~LoadScope() {
    if (--world.in->loadDepth == 0) world.RunPendingHooks();
}

World::DispatchScope::DispatchScope(World& world) : world(world) {
    ++world.in->dispatchDepth;
    ++world.in->freeHolds;
}

World::DispatchScope::~DispatchScope() {
    // Still marked as dispatching, so calls raised by the queued ones queue behind them.
    if (world.in->dispatchDepth == 1) world.DeliverQueuedNotices();
    --world.in->dispatchDepth;
    if (--world.in->freeHolds == 0 && world.in->HasDoomed()) world.FreeObjects();
}

template <class F>
void World::Guarded(Component& component, const char* hook, F&& call) {
    if (in->silenced) return;
    try {
        call();
    } catch (const std::exception& error) {
        in->log.Error(std::string(hook) + " of " + component.Describe() + " failed: " + error.what(), &component,
                      component.Describe());
    }
}

const ComponentKind& World::KindOf(const Component& component) {
    const std::type_info& type = typeid(component);
    ComponentKind* found = in->kindByType.Find(type);
    if (!found) {
        // A type can have more than one type_info object (across shared libraries); they share a kind.
        auto same = std::find_if(in->kinds.begin(), in->kinds.end(), [&](const auto& k) { return *k->Type == type; });
        if (same == in->kinds.end()) {
            in->kinds.push_back(std::make_unique<ComponentKind>());
            in->kinds.back()->Type = &type;
            in->kinds.back()->IsBehaviour = dynamic_cast<const Behaviour*>(&component) != nullptr;
            same = in->kinds.end() - 1;
        }
        found = same->get();
        in->kindByType.Add(type, *found);
    }
    ComponentKind& kind = *found;
    for (auto& systems = in->systems; kind.SystemsChecked < systems.size(); ++kind.SystemsChecked)
        if (systems[kind.SystemsChecked]->Manages(component)) kind.Systems.push_back(systems[kind.SystemsChecked].get());
    return kind;
}

void World::OnComponentAttached(Component& component) {
    if (IsTemplate(*component.owner)) return;  // templates are data: no hooks, no frame lists, no systems
    FreeHold hold(*this);
    Join(component);
    if (component.awaitingLoad || !component.owner->ActiveInHierarchy()) return;
    AwakeComponent(component);
    RefreshLive(component);
}

void World::Join(Component& component) {
    const ComponentKind& kind = KindOf(component);
    component.kind = &kind;
    if (kind.IsBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        behaviour.frameSlot = in->behaviours.size();
        in->behaviours.push_back(&behaviour);
        behaviour.startSlot = in->pendingStart.size();
        in->pendingStart.push_back(&behaviour);
    }
    Announce(Lifecycle::Attached, component);
    if (in->loadDepth > 0) {
        component.awaitingLoad = true;
        in->pendingAwake.push_back(&component);
    }
}

void World::AwakeComponent(Component& component) {
    if (component.awake || component.beingDestroyed || component.awaitingLoad) return;
    component.awake = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

void World::RunPendingHooks() {
    FreeHold hold(*this);
    std::vector<Component*> pending;
    pending.swap(in->pendingAwake);
    for (Component* c : pending) {
        c->awaitingLoad = false;
        if (c->IsAlive() && c->owner->ActiveInHierarchy()) AwakeComponent(*c);
    }
    for (Component* c : pending)
        if (c->IsAlive()) RefreshLive(*c);
}

void World::RefreshLive(Component& component) {
    if (!component.kind) return;
    if (Behaviour* behaviour = Internals::AsBehaviour(component)) {
        RefreshBehaviour(*behaviour);
        return;
    }
    SetLiveForSystems(component,
                      component.awake && !component.beingDestroyed && component.owner->ActiveInHierarchy());
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    const bool shouldLive = behaviour.awake && behaviour.enabled && !behaviour.beingDestroyed &&
                            behaviour.owner->ActiveInHierarchy();
    if (shouldLive == behaviour.live) return;
    FreeHold hold(*this);
    behaviour.live = shouldLive;
    // Systems see a behaviour live only between its enable and disable hooks.
    if (shouldLive) {
        Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
        SetLiveForSystems(behaviour, behaviour.live);
    } else {
        SetLiveForSystems(behaviour, false);
        Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void World::SetLiveForSystems(Component& component, bool live) {
    if (!component.kind || component.liveForSystems == live) return;
    component.liveForSystems = live;
    Announce(live ? Lifecycle::Live : Lifecycle::NotLive, component);
}

void World::Announce(Lifecycle event, Component& component) {
    if (component.kind->Systems.empty()) return;
    if (in->dispatchDepth > 0) {
        in->notices.push_back({event, &component});
        return;
    }
    DispatchScope scope(*this);
    Deliver(event, component);
}

void World::Deliver(Lifecycle event, Component& component) {
    const std::vector<WorldSystem*>& systems = component.kind->Systems;
    for (std::size_t i = 0; i < systems.size(); ++i) Call(*systems[i], event, component);
}

void World::Call(WorldSystem& system, Lifecycle event, Component& component) {
    try {
        switch (event) {
            case Lifecycle::Attached: system.OnComponentAttached(component); break;
            case Lifecycle::Live: system.OnComponentLive(component); break;
            case Lifecycle::NotLive: system.OnComponentNotLive(component); break;
            case Lifecycle::Freeing: system.OnComponentFreeing(component); break;
        }
    } catch (const std::exception& error) {
        in->log.Error(TypeDisplayName(typeid(system)) + " failed on " + component.Describe() + ": " + error.what(),
                      &component, component.Describe());
    }
}

void World::DeliverQueuedNotices() {
    for (std::size_t i = 0; i < in->notices.size(); ++i) {
        const Internals::Notice notice = in->notices[i];
        Deliver(notice.Event, *notice.Target);
    }
    in->notices.clear();
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (std::size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* child : out[i]->transform->Children()) out.push_back(&child->GetSceneObject());
}

void World::RefreshActivation(SceneObject& root) {
    FreeHold hold(*this);
    const Internals::ListsLease lease = in->LeaseLists();
    std::vector<SceneObject*>& subtree = lease.lists.subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*>& components = lease.lists.components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) {
            // An object moved out of a template joins the world now.
            if (!c->kind && !IsTemplate(*object)) Join(*c);
            components.push_back(c.get());
        }
    if (in->loadDepth == 0) {
        for (Component* c : components)
            if (c->IsAlive() && c->owner->ActiveInHierarchy()) AwakeComponent(*c);
    }
    for (Component* c : components) {
        if (!c->IsAlive()) continue;
        RefreshLive(*c);
        if (Behaviour* behaviour = Internals::AsBehaviour(*c); behaviour && !c->owner->ActiveInHierarchy())
            in->routines.StopAllOf(behaviour);
    }
}

Component* World::FindComponent(bool (*matches)(const Component&), bool includeInactive) const {
    for (const auto& scene : in->scenes)
        for (SceneObject* root : scene->Roots())
            if (Component* found = root->FindInChildren(matches, includeInactive)) return found;
    return nullptr;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    if (in->dispatchDepth > 0) throw std::logic_error("A system cannot be added while systems dispatch");
    WorldSystem& added = *system;
    in->systems.push_back(std::move(system));
    in->systemLookup.clear();
    // It hears of what is already there, as if it had been there all along.
    DispatchScope scope(*this);
    for (std::size_t i = 0; i < in->objects.size(); ++i) {
        const auto& components = in->objects[i]->components;
        for (std::size_t j = 0; j < components.size(); ++j) {
            Component& component = *components[j];
            if (!component.kind) continue;
            const std::vector<WorldSystem*>& managers = KindOf(component).Systems;
            if (std::find(managers.begin(), managers.end(), &added) == managers.end()) continue;
            Call(added, Lifecycle::Attached, component);
            if (component.liveForSystems) Call(added, Lifecycle::Live, component);
        }
    }
}

void* World::FindSystem(const void* key, void* (*cast)(WorldSystem&)) const {
    auto [entry, added] = in->systemLookup.try_emplace(key, nullptr);
    if (added)
        for (const auto& system : in->systems)
            if (void* found = cast(*system)) {
                entry->second = found;
                break;
            }
    return entry->second;
}

void World::Step(float unscaledDeltaTime) {
    ++in->frameCount;
    {
        // The frame's lists must not shift under its loops; what it destroys is freed at its end.
        FreeHold frame(*this);
        RunFrameHooks(unscaledDeltaTime);
        auto& delayed = in->delayedDestructions;
        if (!delayed.empty()) {
            const double now = in->time.GameTime();
            for (const Internals::DelayedDestruction& d : delayed)
                if (d.At <= now && d.Target) in->destroyQueue.push_back(d.Target);
            std::erase_if(delayed, [now](const Internals::DelayedDestruction& d) { return d.At <= now || !d.Target; });
        }
        ProcessDestructions();
        RunSystems(&WorldSystem::EndOfFrame);
    }
    in->settings.Tick(unscaledDeltaTime);
}

void World::RunSystems(void (WorldSystem::*hook)(World&)) {
    for (std::size_t i = 0; i < in->systems.size(); ++i) {
        DispatchScope scope(*this);
        (in->systems[i].get()->*hook)(*this);
    }
}

void World::RunFrameHooks(float unscaledDeltaTime) {
    Engine::Time& time = in->time;
    const std::vector<Behaviour*>& behaviours = in->behaviours;
    const int fixedSteps = time.BeginFrame(unscaledDeltaTime);
    for (int step = 0; step < fixedSteps; ++step) {
        time.BeginFixedStep();
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b && b->live && b->started) Guarded(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
        }
        RunSystems(&WorldSystem::FixedStep);
        in->routines.ResumeFixedStep();
        time.EndFixedStep();
    }
    RunSystems(&WorldSystem::Input);
    RunStarts();
    {
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b && b->live && b->started) Guarded(*b, "Update", [b] { b->Update(); });
        }
    }
    in->routines.ResumeFrame();
    RunSystems(&WorldSystem::AfterUpdate);
    {
        const std::size_t count = behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b && b->live && b->started) Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
        }
    }
    RunSystems(&WorldSystem::Render);
}

void World::RunStarts() {
    auto& pending = in->pendingStart;
    auto& waiting = in->startScratch;
    waiting.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (!b) continue;
        if (b->beingDestroyed || b->started) {
            b->startSlot = Behaviour::NO_SLOT;
            continue;
        }
        if (!b->live) {
            b->startSlot = waiting.size();
            waiting.push_back(b);
            continue;
        }
        b->started = true;
        b->startSlot = Behaviour::NO_SLOT;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    pending.swap(waiting);
    waiting.clear();
}

void World::ProcessDestructions() {
    auto& batch = in->destroyBatch;
    while (!in->destroyQueue.empty()) {
        batch.clear();
        batch.swap(in->destroyQueue);
        for (const Ref<Object>& queued : batch) {
            Object* object = queued.TryGet();  // absent when something destroyed it since the request
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                DestroyNow(*sceneObject);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(*component);
        }
    }
    batch.clear();
}

void World::DestroyNow(SceneObject& root) {
    if (root.destroyRequested || root.transform->beingDestroyed) return;  // done, or under way further up
    FreeHold hold(*this);
    const Internals::ListsLease lease = in->LeaseLists();
    std::vector<SceneObject*>& subtree = lease.lists.subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*>& components = lease.lists.components;
    for (SceneObject* object : subtree)
        for (const auto& c : object->components) components.push_back(c.get());
    for (Component* c : components) c->beingDestroyed = true;
    for (Component* c : components) {
        RefreshLive(*c);
        if (Behaviour* behaviour = Internals::AsBehaviour(*c)) in->routines.StopAllOf(behaviour);
    }
    for (Component* c : components)
        if (c->awake) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    for (Component* c : components) c->MarkDestroyed();
    for (SceneObject* object : subtree) {
        object->MarkDestroyed();
        object->destroyRequested = true;
        in->doomedObjects.push_back(object);
    }
    if (root.transform->Parent())
        root.transform->UnlinkFromParent();
    else
        root.scene->RemoveRoot(&root);
}

void World::DestroyComponentNow(Component& component) {
    if (component.beingDestroyed) return;
    FreeHold hold(*this);
    component.beingDestroyed = true;
    RefreshLive(component);
    if (Behaviour* behaviour = Internals::AsBehaviour(component)) in->routines.StopAllOf(behaviour);
    if (component.awake) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.MarkDestroyed();
    in->doomedComponents.push_back(&component);
}

// The one place memory of objects is released. Systems hear first; only then are the
// objects taken out of the world's lists and freed.
void World::FreeObjects() {
    Internals& s = *in;
    if (s.freeHolds > 0 || !s.HasDoomed()) return;  // the hold's end frees
    ++s.freeHolds;  // what the calls below destroy joins the next round, not a nested free
    while (s.HasDoomed()) {
        s.objectBatch.swap(s.doomedObjects);
        s.componentBatch.swap(s.doomedComponents);
        // A component destroyed on its own goes with its object when both are doomed.
        auto alone = [](const Component* c) { return !c->owner->destroyRequested; };
        auto heard = [](const Component& c) { return c.kind && !c.kind->Systems.empty(); };
        {
            DispatchScope scope(*this);
            for (Component* c : s.componentBatch)
                if (alone(c) && heard(*c)) Deliver(Lifecycle::Freeing, *c);
            for (SceneObject* object : s.objectBatch)
                for (const auto& c : object->components)
                    if (heard(*c)) Deliver(Lifecycle::Freeing, *c);
        }
        bool awaitedLoad = false;
        auto unlist = [&](Component& c) {
            awaitedLoad |= c.awaitingLoad;
            if (Behaviour* behaviour = Internals::AsBehaviour(c)) s.Unlist(*behaviour);
        };
        for (Component* c : s.componentBatch)
            if (alone(c)) unlist(*c);
        for (SceneObject* object : s.objectBatch)
            for (const auto& c : object->components) unlist(*c);
        if (awaitedLoad) std::erase_if(s.pendingAwake, [](const Component* c) { return c->beingDestroyed; });

        for (Component* c : s.componentBatch) {
            if (!alone(c)) continue;
            auto& own = c->owner->components;
            own.erase(std::find_if(own.begin(), own.end(), [c](const auto& held) { return held.get() == c; }));
        }
        // Children before their parents: the reverse of how a tree is built.
        for (auto it = s.objectBatch.rbegin(); it != s.objectBatch.rend(); ++it) s.Release(**it);
        s.objectBatch.clear();
        s.componentBatch.clear();
    }
    s.retiredScenes.clear();
    s.SweepFrameList();
    --s.freeHolds;
}

void World::Quit() {
    if (in->quit) return;
    in->quit = true;
    {
        FreeHold hold(*this);
        const std::size_t count = in->behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = in->behaviours[i];
            if (b && b->live) Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
        }
    }
    in->settings.Save();
}

}  // namespace Engine
