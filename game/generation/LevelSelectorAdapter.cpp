/*
 * Keeps one level selector for each live provider sharing the asset: the latest initialised in
 * Selector, the others in otherSelectors, with SelectorFor searching both.
 */
#include "game/generation/LevelSelectorAdapter.h"

#include <stdexcept>

void LevelSelectorAdapter::Initialize(LevelProvider& provider) {
    const Engine::Ref<LevelProvider> target(&provider);
    // Drops selectors whose provider is gone, and this provider's older one, which the new
    // selector replaces.
    std::erase_if(otherSelectors, [&](const LevelProvider::LevelSelector& other) {
        return !other.BoundProvider() || other.BoundProvider() == target;
    });
    // Another provider's selector is set aside before Selector is overwritten, keeping its random
    // state.
    if (Selector.BoundProvider() && !(Selector.BoundProvider() == target)) otherSelectors.push_back(Selector);
    Selector = LevelProvider::LevelSelector();
    Selector.Initialize(provider);
}

LevelProvider::LevelSelector& LevelSelectorAdapter::SelectorFor(const LevelProvider& provider) {
    const Engine::Ref<const LevelProvider> target(&provider);
    if (Selector.BoundProvider() == target) return Selector;
    for (LevelProvider::LevelSelector& other : otherSelectors)
        if (other.BoundProvider() == target) return other;
    throw std::logic_error("LevelSelectorAdapter '" + GetName() + "' has not been initialised for '" +
                           provider.Describe() + "'");
}
