#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/LevelSelectorAsset.h"
#include "game/generation/Provider.h"
#include "game/generation/Selector.h"
#include "game/generation/SpecialPiece.h"

#include <map>
#include <utility>
#include <vector>

// Maps every level number to a level template: the templates in list order first,
// special levels at their numbers and intervals, afterwards a seeded random choice
// among the templates played longest ago, or a plain cycle through the list with
// nonRandomProgression. The seed is fixed, so level N gets the same template in every
// launch without the choice being stored.
class LevelProvider
    : public Varidezeroz::Core::Provider<LevelProvider, LevelSelectorAsset, Engine::Ref<Engine::SceneObject>,
                                         Engine::Ref<LevelSelectorAsset>> {
public:
    class LevelSelector : public Varidezeroz::Core::Selector<LevelProvider, Engine::Ref<Engine::SceneObject>,
                                                             Engine::Ref<Engine::SceneObject>> {
    public:
        static constexpr int RANDOM_SEED = 501;

        // The template for a level number, choosing and recording levels up to it if
        // needed; none below level 1. Throws std::out_of_range when a level has no candidates
        // or, unless the list is cycled, lies above LevelTracker::MAX_LEVEL.
        Engine::Ref<Engine::SceneObject> Select(int level);
        // Select(the current level).
        Engine::Ref<Engine::SceneObject> Select() override;
        // Not supported: throws Engine::NotImplementedError.
        void Reset() override;
        // Stores the provider and reseeds; the provider's choices are kept.
        void Initialize(LevelProvider& levelProvider) override;
        void InitRandomState();

    private:
        LevelProvider& RequiredProvider() const;

        Engine::Random::State randomState;
    };

    bool NonRandomProgression() const { return nonRandomProgression; }
    void SetNonRandomProgression(bool value) { nonRandomProgression = value; }
    void SetLevels(std::vector<Engine::Ref<Engine::SceneObject>> value) { levels = std::move(value); }
    void SetSpecialLevels(std::vector<Varidezeroz::Core::SpecialPiece> value) { specialLevels = std::move(value); }
    void SetSelector(Engine::Ref<LevelSelectorAsset> value) { selector = std::move(value); }

    // Initialises the selector adapter for this provider.
    void Initialize() override;
    // The template of the current level / of the given level number.
    Engine::Ref<Engine::SceneObject> Provide() override;
    Engine::Ref<Engine::SceneObject> Provide(int level);
    // Not supported (the adapter cannot reset): throws Engine::NotImplementedError.
    void ResetState() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> levels;
    std::vector<Varidezeroz::Core::SpecialPiece> specialLevels;
    bool nonRandomProgression = false;
    std::map<int, int> occurrency;
    std::map<int, Engine::Ref<Engine::SceneObject>> map;
};
