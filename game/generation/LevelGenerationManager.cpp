/*
 * Gives access by level number to the level provider and the level generator, and registers itself
 * as the world's instance. Awake() registers first and then initialises both parts, so unlike the
 * piece manager this one is ready before its first generation. Forms without a level look up the
 * current number when they run, while forms with a level use the number they are given. Delayed
 * forms start a routine on this manager that calls the matching immediate form.
 */
#include "game/generation/LevelGenerationManager.h"

#include "engine/core/World.h"
#include "game/core/EmbeddedSingleton.h"
#include "game/level/LevelManager.h"

namespace {
using Holder = Varidezeroz::Core::EmbeddedSingleton<LevelGenerationManager>;
int CurrentLevel(Engine::World& world) { return LevelManager::Instance(world)->Level(); }
}  // namespace

Engine::SingletonRecord& LevelGenerationManager::S_Singleton_(Engine::World& world) { return Holder::Record(world); }

Engine::Ref<LevelGenerationManager> LevelGenerationManager::Instance() { return Instance(Engine::World::Current()); }

Engine::Ref<LevelGenerationManager> LevelGenerationManager::Instance(Engine::World& world) {
    // HasHolder separates "no manager was ever created" from "one was registered"; only in the
    // second case is the holder asked.
    if (!S_Singleton_(world).HasHolder)
        return Engine::Ref<LevelGenerationManager>::Missing("no LevelGenerationManager has been created");
    return Holder::Registered(world);
}

// A duplicate runs all of this too, before its object is removed at the end of the frame.
void LevelGenerationManager::Awake() {
    Base::Awake();
    Holder holder(*this);
    S_Singleton_(GetWorld()).HasHolder = true;
    RequiredProvider().Initialize();
    RequiredGenerator().Initialize();
}

const LevelGenerator::LevelObjects* LevelGenerationManager::GetLevels() const {
    return RequiredGenerator().GetLevels();
}

const LevelGenerator::LevelObjects* LevelGenerationManager::GetLevels(int level) const {
    return RequiredGenerator().GetLevels(level);
}

Engine::Ref<Engine::SceneObject> LevelGenerationManager::GetLevel() const { return RequiredGenerator().GetLevel(); }

Engine::Ref<Engine::SceneObject> LevelGenerationManager::GetLevel(int level) const {
    return RequiredGenerator().GetLevel(level);
}

Engine::Ref<Engine::SceneObject> LevelGenerationManager::GetTemplate() { return RequiredProvider().Provide(); }

Engine::Ref<Engine::SceneObject> LevelGenerationManager::GetTemplate(int level) {
    return RequiredProvider().Provide(level);
}

// The level is read once here, so template and record agree: at level 3 this is Provide(3)
// followed by the generator's Generate(template, 3).
Engine::Ref<Engine::SceneObject> LevelGenerationManager::Generate() { return Generate(CurrentLevel(GetWorld())); }

Engine::Ref<Engine::SceneObject> LevelGenerationManager::Generate(int level) {
    return RequiredGenerator().Generate(RequiredProvider().Provide(level), level);
}

void LevelGenerationManager::Clear(int level) { RequiredGenerator().Clear(level); }

// The number's type selects the overload: Clear(2) clears level 2 at once, whereas Clear(2.0f, 3)
// clears level 3 after two seconds.
void LevelGenerationManager::Clear(float seconds, int level) {
    StartRoutine(Varidezeroz::Core::DelayedCalls::InvokeAfter(seconds, [this, level] { Clear(level); }));
}

void LevelGenerationManager::ClearFirst() { RequiredGenerator().ClearFirst(); }

void LevelGenerationManager::ClearFirst(int level) { RequiredGenerator().ClearFirst(level); }

void LevelGenerationManager::ClearFirst(float seconds) {
    StartRoutine(Varidezeroz::Core::DelayedCalls::InvokeAfter(seconds, [this] { ClearFirst(); }));
}

// The level is fixed at the call. ClearFirst(2.0f, 3) still removes level 3's oldest object if the
// game has reached level 4 by then, where the form without a level would remove level 4's.
void LevelGenerationManager::ClearFirst(float seconds, int level) {
    StartRoutine(Varidezeroz::Core::DelayedCalls::InvokeAfter(seconds, [this, level] { ClearFirst(level); }));
}

Engine::Ref<Engine::Transform> LevelGenerationManager::EndPoint() {
    const LevelGenerator& levelGenerator = RequiredGenerator();
    const Engine::Ref<Engine::SceneObject> last =
        Varidezeroz::Core::Require(levelGenerator.Collector(), levelGenerator, "collector").LastCollectedEntity();
    // The generator's clears by level leave the collector's list alone, so its last entry may be
    // an object that has since been destroyed; the test then falls back to this manager's
    // transform.
    return last ? Engine::Ref<Engine::Transform>(last->GetTransform()) : Engine::Ref<Engine::Transform>(GetTransform());
}

// Does not return normally, because the generator's ResetPosition() throws.
void LevelGenerationManager::ResetGeneration() {
    RequiredProvider().ResetState();
    RequiredGenerator().ResetPosition();
}
