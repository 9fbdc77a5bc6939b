#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/skins/SkinTag.h"

class Skin;

// Colours the scene's fog from a skin gradient, sampled at 1 − the relative height. It switches
// fog on when created. A caller hands it skins, unless it is set to follow the blended skins (then
// it also starts on the active skin).
class SkinColorSetterFogBehaviour : public Engine::Behaviour {
public:
    SkinTag FogCT = SkinTag::NotSetGradient;

    bool FollowLerpingSkin() const { return followLerpingSkin; }
    // Takes effect at the next enable.
    void SetFollowLerpingSkin(bool value) { followLerpingSkin = value; }
    float FogColorGradientRelativeHeight() const { return fogColorGradientRelativeHeight; }
    void SetFogColorGradientRelativeHeight(float value) { fogColorGradientRelativeHeight = value; }

    void ChangeSkin(const Engine::Ref<Skin>& skin);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    float fogColorGradientRelativeHeight = 0.5f;
    bool followLerpingSkin = false;
    bool following = false;
};
