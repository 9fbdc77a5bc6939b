#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/skins/SkinTag.h"

class Skin;

// Colours the scene's fog from a skin gradient, sampled at 1 − the relative height. It switches
// fog on when created; a caller hands it skins (it follows no skin change by itself).
class SkinColorSetterFogBehaviour : public Engine::Behaviour {
public:
    SkinTag FogCT = SkinTag::NotSetGradient;

    float FogColorGradientRelativeHeight() const { return fogColorGradientRelativeHeight; }
    void SetFogColorGradientRelativeHeight(float value) { fogColorGradientRelativeHeight = value; }

    void ChangeSkin(const Engine::Ref<Skin>& skin);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    float fogColorGradientRelativeHeight = 0.5f;
};
