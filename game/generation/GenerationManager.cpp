/*
 * Passes each request on to the object provider, the generator or the generator's collector.
 * Awake() only subscribes InitializeIfNeeded() to OnBeforeGenerate, so provider and generator are
 * set up just before the first template is asked for, unless InitializeIfNeeded() was called
 * directly earlier.
 */
#include "game/generation/GenerationManager.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Core {

void GenerationManager::Awake() {
    Base::Awake();
    OnBeforeGenerate.Subscribe<&GenerationManager::InitializeIfNeeded>(this);
}

void GenerationManager::InitializeIfNeeded() {
    if (isInitialized) return;
    // Set before the two calls, so that a generation started from inside them does not initialise
    // again.
    isInitialized = true;
    RequiredProvider().Initialize();
    RequiredGenerator().Initialize();
}

Engine::Ref<Engine::Transform> GenerationManager::EndPoint() { return RequiredGenerator().EndPoint(); }

Engine::Ref<Engine::Transform> GenerationManager::Root() const { return RequiredGenerator().Root(); }

const std::vector<Engine::Ref<Engine::SceneObject>>& GenerationManager::GetGeneratedObjects() const {
    return RequiredCollector().Collection();
}

void GenerationManager::ClearFirst() { RequiredCollector().ClearFirst(); }

void GenerationManager::ClearLast() { RequiredCollector().ClearLast(); }

Engine::Ref<Engine::SceneObject> GenerationManager::GenerateFinish() {
    // Passing the template as a plain Object selects the Generate form that bypasses the provider;
    // its result is an Object too and is cast back.
    return Generate(Engine::Ref<Engine::Object>(_finishTemplate)).As<Engine::SceneObject>();
}

void GenerationManager::ResetGeneration() {
    RequiredProvider().ResetState();
    RequiredGenerator().ResetPosition();
}

// The collector belongs to the generator, so a missing generator is reported first and a missing
// collector is reported in the generator's name.
DefaultCollector& GenerationManager::RequiredCollector() const {
    const DefaultGenerator& owner = RequiredGenerator();
    return Require(owner.Collector(), owner, "collector");
}

void GenerationManager::Reflect(Engine::FieldVisitor& visitor) {
    Base::Reflect(visitor);
    visitor.Field("_finishTemplate", _finishTemplate);
}

}  // namespace Varidezeroz::Core
