/*
 * Holds four separate tag lists as one data asset: one for all tags and one each for color,
 * gradient and sprite tags. Nothing here ties the lists together, so a tag added to one does not
 * appear in another.
 */
#pragma once

#include "engine/core/DataAsset.h"
#include "game/skins/SkinsTagsContainer.h"

// Defines, once for the game, which tags every skin carries and in which order.
class SkinsTagManager final : public Engine::DataAsset {
public:
    const SkinsTagsContainer& AllSkinTagsContainer() const { return allSkinTagsContainer; }
    const SkinsTagsContainer& ColorSkinTagsContainer() const { return colorSkinTagsContainer; }
    const SkinsTagsContainer& GradientSkinTagsContainer() const { return gradientSkinTagsContainer; }
    const SkinsTagsContainer& SpriteSkinTagsContainer() const { return spriteSkinTagsContainer; }
    // These overloads return the stored list itself, so an Add or Remove through them changes the
    // asset's own list.
    SkinsTagsContainer& AllSkinTagsContainer() { return allSkinTagsContainer; }
    SkinsTagsContainer& ColorSkinTagsContainer() { return colorSkinTagsContainer; }
    SkinsTagsContainer& GradientSkinTagsContainer() { return gradientSkinTagsContainer; }
    SkinsTagsContainer& SpriteSkinTagsContainer() { return spriteSkinTagsContainer; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    SkinsTagsContainer allSkinTagsContainer;
    SkinsTagsContainer colorSkinTagsContainer;
    SkinsTagsContainer gradientSkinTagsContainer;
    SkinsTagsContainer spriteSkinTagsContainer;
};
