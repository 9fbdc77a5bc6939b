#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAsset.h"
#include "game/generation/SelectorAdapter.h"

#include <vector>

// The level selector as a data asset, assigned to the level provider in the scene.
class LevelSelectorAdapter
    : public Varidezeroz::Core::SelectorAdapter<LevelProvider::LevelSelector, LevelProvider,
                                                Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::SceneObject>,
                                                LevelSelectorAsset> {
public:
    using SelectorAdapter::Select;
    Engine::Ref<Engine::SceneObject> Select(int level) { return Selector.Select(level); }
    Engine::Ref<Engine::SceneObject> SelectFor(const LevelProvider& provider, int level) override {
        return SelectorFor(provider).Select(level);
    }
    // Selector := a new level selector for this provider.
    void Initialize(LevelProvider& provider) override;

    // The selector this provider was initialised with. An asset can be shared by several
    // providers (a duplicate manager in the scene); each keeps its own selector, so none
    // chooses from another's templates or random sequence.
    LevelProvider::LevelSelector& SelectorFor(const LevelProvider& provider);

private:
    // Selectors of the other providers initialised with this asset that still exist.
    std::vector<LevelProvider::LevelSelector> otherSelectors;
};
