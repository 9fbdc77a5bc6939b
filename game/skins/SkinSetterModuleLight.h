/*
 * Declares a skin setter that holds one colour tag and applies it to its target light.
 */
#pragma once

#include "engine/render/Light.h"
#include "game/skins/SkinSetterModule.h"

// Writes a light's colour.
class SkinSetterModuleLight final : public SkinSetterModule<Engine::Light> {
public:
    const SkinTag& ColorType() const { return colorType; }
    // Re-applies the active skin.
    void SetColorType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    // Holds the not-set tag of the colour kind until SetColorType or Reflect replaces it.
    SkinTag colorType = SkinTag::NotSetColor;
};
