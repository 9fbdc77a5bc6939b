/*
 * Resolves a level number to a template. Provide goes through the selector asset, which picks the
 * LevelSelector kept for this provider; that selector reads the provider's lists and has its
 * choices recorded in the provider's map, while the random state stays its own. Initialize must
 * run before a template is asked for, because it binds the selector to the provider and seeds it.
 */
#include "game/generation/LevelProvider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/NotImplementedError.h"
#include "engine/core/World.h"
#include "game/generation/DistanceBasedChoice.h"
#include "game/generation/PrivateRandomSequence.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"

#include <stdexcept>
#include <string>

void LevelProvider::Initialize() { Provider::Initialize(); }

Engine::Ref<Engine::SceneObject> LevelProvider::Provide() {
    return Provide(LevelManager::Instance(GetWorld())->Level());
}

Engine::Ref<Engine::SceneObject> LevelProvider::Provide(int level) {
    return RequiredSelector().SelectFor(*this, level);
}

void LevelProvider::ResetState() { RequiredSelector().Reset(); }

void LevelProvider::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("selector", selector);
    visitor.Field("levels", levels);
    visitor.Field("specialLevels", specialLevels);
    visitor.Field("nonRandomProgression", nonRandomProgression);
}

Engine::Ref<Engine::SceneObject> LevelProvider::LevelSelector::Select(int level) {
    LevelProvider& owner = RequiredProvider();
    const std::vector<Engine::Ref<Engine::SceneObject>>& levels = owner.levels;
    // Only numbers past the end of the list are cycled; lower ones still go through the recorded
    // choices below, where special levels are considered.
    if (owner.nonRandomProgression && level > static_cast<int>(levels.size())) {
        // Checked before the modulo below, which would divide by zero on an empty list.
        if (levels.empty())
            throw std::out_of_range("'" + owner.Describe() + "': nothing to choose for level " + std::to_string(level) +
                                    ": levels is empty");
        // Level numbers start at 1 and indices at 0: with three templates, level 4 gives index 0
        // and level 5 gives index 1.
        const std::size_t index = static_cast<std::size_t>(level - 1) % levels.size();
        if (!levels[index])
            throw Engine::MissingReferenceError("'" + owner.Describe() + "': levels[" + std::to_string(index) +
                                                "] is not set");
        return levels[index];
    }
    // A recorded choice is returned without drawing a random number, so asking again for a level
    // neither changes its template nor advances the sequence.
    if (const auto found = owner.map.find(level); found != owner.map.end()) return found->second;
    if (level < 1) return {};
    // Every level up to this one is chosen and recorded, so the number must be one the game plays.
    if (!LevelTracker::IsPlayable(level))
        throw std::out_of_range("'" + owner.Describe() + "': level " + std::to_string(level) +
                                " is above the highest level, " + std::to_string(LevelTracker::MAX_LEVEL));
    Engine::Random& random = owner.GetWorld().Random();
    // Must stay alive until FillUpTo returns, as the draws come from randomState only while it
    // exists. Its destructor then stores the advanced state, so the next call continues the
    // sequence.
    Varidezeroz::Core::PrivateRandomSequence sequence(random, randomState);
    return Varidezeroz::Core::DistanceBasedChoice::FillUpTo(
        level, {levels, "levels", owner.specialLevels, "specialLevels"}, owner.occurrency, owner.map, random,
        Varidezeroz::Core::DistanceBasedChoice::Rule::Levels, owner);
}

Engine::Ref<Engine::SceneObject> LevelProvider::LevelSelector::Select() {
    return Select(LevelManager::Instance(RequiredProvider().GetWorld())->Level());
}

void LevelProvider::LevelSelector::Reset() {
    throw Engine::NotImplementedError("LevelSelector cannot reset: a level number always gets the same template");
}

void LevelProvider::LevelSelector::Initialize(LevelProvider& levelProvider) {
    // Binding comes first: InitRandomState reaches the world through RequiredProvider, which
    // throws while no provider is bound.
    Selector::Initialize(levelProvider);
    InitRandomState();
}

void LevelProvider::LevelSelector::InitRandomState() {
    randomState = Varidezeroz::Core::PrivateRandomSequence::Seeded(RequiredProvider().GetWorld().Random(), RANDOM_SEED);
}

LevelProvider& LevelProvider::LevelSelector::RequiredProvider() const {
    // TryGet yields null both before binding and after the provider's destruction; IsSet tells the
    // two apart for the message.
    if (LevelProvider* owner = provider.TryGet()) return *owner;
    throw Engine::MissingReferenceError(provider.IsSet() ? "LevelSelector: its LevelProvider has been destroyed"
                                                         : "LevelSelector: Initialize(provider) has not run");
}
