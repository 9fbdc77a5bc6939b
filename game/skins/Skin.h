#pragma once

#include "engine/core/DataAsset.h"
#include "game/skins/SkinColor.h"
#include "game/skins/SkinGradient.h"
#include "game/skins/SkinSprite.h"

#include <memory>
#include <vector>

class SkinsTagManager;

// A palette: one colour, gradient or sprite per tag of the tag manager, in its order, so that
// two skins blend entry by entry. Lookups match tags by id; the first match wins.
class Skin final : public Engine::DataAsset {
public:
    // A new skin, filled from the skins manager's tag manager when there is one.
    static std::unique_ptr<Skin> Create();

    std::vector<SkinColor> Colors;
    std::vector<SkinGradient> Gradients;
    std::vector<SkinSprite> Sprites;

    // Transparent black for a tag the skin lacks.
    Engine::Color GetColor(const SkinTag& tag) const;
    // Replaces the matching entry; never adds one.
    void SetColor(const SkinTag& tag, Engine::Color color);
    // The shared default gradient when the tag is missing or its entry holds none.
    const std::shared_ptr<Engine::Gradient>& GetGradient(const SkinTag& tag) const;
    void SetGradient(const SkinTag& tag, std::shared_ptr<Engine::Gradient> gradient);
    std::vector<std::shared_ptr<Engine::Gradient>> GetGradients(const SkinTag& tag) const;
    // Absent for a tag the skin lacks.
    Engine::Ref<Engine::Sprite> GetSprite(const SkinTag& tag) const;
    void SetSprite(const SkinTag& tag, Engine::Ref<Engine::Sprite> sprite);
    std::vector<Engine::Ref<Engine::Sprite>> GetSprites(const SkinTag& tag) const;

    // The blend at t (clamped to 0..1): colours per channel, gradients resampled into six opaque
    // keys, no sprites. Pairs entries by position.
    static std::unique_ptr<Skin> Lerp(const Skin& left, const Skin& right, float t);
    // The same blend written over `blend` (a skin made by Create, or an earlier blend of the same
    // tags), reusing its lists and the gradients only it holds: a cross-fade allocates little per frame.
    static void LerpInto(const Skin& left, const Skin& right, float t, Skin& blend);

    // Every entry afresh: white colours, default gradients, no sprites.
    void Initialize(const SkinsTagManager& tagManager);
    // The manager's tags in its order, keeping the values of the tags the skin already has.
    void UpdateSkin(const SkinsTagManager& tagManager);

    // Shared by every skin: what a gradient tag without a gradient gives.
    static const std::shared_ptr<Engine::Gradient>& DefaultGradient();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnLoaded() override { FillWhenEmpty(); }

private:
    void FillWhenEmpty();
};
