#pragma once

// The world's private state, shared by the files that implement World; nothing outside them includes it.

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentKindTable.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/core/WorldSingletons.h"
#include "engine/core/WorldSystem.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class World::Lifecycle : unsigned char { Attached, Live, NotLive, Freeing };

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
        : options(std::move(worldOptions)), settings(log, options.DataFolder), routines(time, log) {}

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
    World* previousCurrent = nullptr;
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
    ComponentKindTable kindByType;
    std::vector<Notice> notices;  // lifecycle calls waiting for the systems' dispatch to end
    std::vector<std::unique_ptr<ActivationLists>> activationLists;  // by nesting depth
    std::size_t activationDepth = 0;

    WorldSingletons singletons;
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
    explicit FreeHold(World& scopedWorld) : world(scopedWorld) { ++scopedWorld.in->freeHolds; }
    ~FreeHold() {
        if (--world.in->freeHolds == 0 && world.in->HasDoomed()) world.FreeObjects();
    }
    FreeHold(const FreeHold&) = delete;
    FreeHold& operator=(const FreeHold&) = delete;

private:
    World& world;
};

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

}  // namespace Engine
