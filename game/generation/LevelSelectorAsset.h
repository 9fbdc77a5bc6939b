#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/SelectorAsset.h"

class LevelProvider;

// The level selector asset as the level provider holds it: the provider asks it for a level's
// template and needs nothing else of LevelSelectorAdapter, which includes the provider, not the
// other way round.
class LevelSelectorAsset : public Varidezeroz::Core::SelectorAsset<LevelProvider, Engine::Ref<Engine::SceneObject>,
                                                                   Engine::Ref<Engine::SceneObject>> {
public:
    // The template for the level number, chosen by the selector kept for this provider.
    virtual Engine::Ref<Engine::SceneObject> SelectFor(const LevelProvider& provider, int level) = 0;
};
