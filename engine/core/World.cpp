/*
 * Builds and tears down a world, runs its frames and tracks which world is current. Step calls the
 * frame hooks in a fixed order, then carries out due and requested destructions, all under one
 * FreeHold so that pointers in the frame's lists stay valid until the frame ends. The hooks walk
 * the shared behaviour list by index, since any hook may add to it. A behaviour gets per-frame
 * hooks only while it is live and after RunStarts has marked it started.
 */
#include "engine/core/World.h"

#include "engine/core/WorldInternals.h"

#include <stdexcept>

namespace Engine {

namespace {

// Constructing a world puts it here and keeps the previous one in previousCurrent, so nested
// worlds form a chain that the destructor steps back along.
World* currentWorld = nullptr;

// Destroy hooks run at teardown may make objects; after this many rounds the rest go without hooks.
constexpr int TEARDOWN_ROUNDS = 4;

}  // namespace

World::World() : World(WorldOptions{}) {}

World::World(WorldOptions options) : in(std::make_unique<Internals>(std::move(options))) {
    in->time.SetFixedDeltaTime(in->options.FixedDeltaTime);
    in->scenes.push_back(std::make_unique<Scene>("Main"));
    // Added after the main scene because the list of loaded scenes ends with the survivors.
    // Templates live in a separate scene outside this list, which keeps them out of scene queries.
    in->scenes.push_back(std::make_unique<Scene>("Surviving"));
    in->templates = std::make_unique<Scene>("Templates");
    in->previousCurrent = currentWorld;
    currentWorld = this;
}

World::~World() {
    in->routines.StopAll();
    for (int round = 0; round <= TEARDOWN_ROUNDS && !in->objects.empty(); ++round) {
        // With four teardown rounds, rounds 0 to 3 run hooks and round 4 is silenced, so hooks
        // that keep creating objects cannot keep the loop going.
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
World::SingletonRecord& World::Singleton(const void* typeKey) { return in->singletons.Record(typeKey); }
void* World::FindLocal(const void* key, LocalValue (*make)()) { return in->singletons.FindLocal(key, make); }

const ProjectSettings& World::Project() const {
    static const ProjectSettings builtIn;
    return in->project ? *in->project : builtIn;
}

void World::SetProject(ProjectSettings settings) {
    in->project = std::make_unique<ProjectSettings>(std::move(settings));
    // Set before the systems are told, so a ProjectChanged hook already reads the new fixed step.
    in->time.SetFixedDeltaTime(in->project->FixedDeltaTime);
    RunSystems(&WorldSystem::ProjectChanged);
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
            // Uses the same time test as the loop above, so an entry that was queued is also
            // removed and cannot be queued again next frame. Entries whose target is already gone
            // are dropped as well.
            std::erase_if(delayed, [now](const Internals::DelayedDestruction& d) { return d.At <= now || !d.Target; });
        }
        ProcessDestructions();
        // Runs after the destructions but still inside the hold, so systems no longer find
        // destroyed objects alive, yet their memory is still there.
        RunSystems(&WorldSystem::EndOfFrame);
    }
    in->settings.Tick(unscaledDeltaTime);
}

void World::RunFrameHooks(float unscaledDeltaTime) {
    Engine::Time& time = in->time;
    const std::vector<Behaviour*>& behaviours = in->behaviours;
    const int fixedSteps = time.BeginFrame(unscaledDeltaTime);
    for (int step = 0; step < fixedSteps; ++step) {
        time.BeginFixedStep();
        // The count is fixed before the pass: behaviours added by a hook wait for a later pass.
        // Indexing survives the reallocation such an addition can cause, where an iterator would
        // not.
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
    // Comes after the fixed steps, so a behaviour that starts in this frame gets Update now but
    // its first FixedUpdate in a later frame.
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
    // The size is read again on each turn, so behaviours created by a Start hook are appended and,
    // if live, start in this same pass.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (!b) continue;
        if (b->beingDestroyed || b->started) {
            b->startSlot = Behaviour::NO_SLOT;
            continue;
        }
        if (!b->live) {
            // Not live yet, so it is carried over with its new index. From A live, B disabled, C
            // live, A and C start and B moves from slot 1 to slot 0.
            b->startSlot = waiting.size();
            waiting.push_back(b);
            continue;
        }
        // Set before the hook, so nothing that Start triggers can start it a second time.
        b->started = true;
        b->startSlot = Behaviour::NO_SLOT;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    pending.swap(waiting);
    waiting.clear();
}

void World::Quit() {
    if (in->quit) return;
    // Set before the hooks, so a quit hook that calls Quit again returns at once.
    in->quit = true;
    {
        FreeHold hold(*this);
        const std::size_t count = in->behaviours.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = in->behaviours[i];
            // Unlike the frame hooks, this does not require started: a live behaviour still
            // waiting for Start is told too.
            if (b && b->live) Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
        }
    }
    // Saved last, so values the quit hooks store are included.
    in->settings.Save();
}

}  // namespace Engine
