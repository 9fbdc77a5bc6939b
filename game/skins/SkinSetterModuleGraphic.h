/*
 * Holds the tag that picks a UI graphic's colour and leaves finding and following to
 * SkinSetterModule.
 */
#pragma once

#include "engine/ui/Graphic.h"
#include "game/skins/SkinSetterModule.h"

// Writes a UI graphic's colour.
class SkinSetterModuleGraphic final : public SkinSetterModule<Engine::Graphic> {
public:
    // SkinSetterGroupGraphic compares this tag to decide which one comes next.
    const SkinTag& ColorType() const { return colorType; }
    // Re-applies the active skin.
    void SetColorType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag colorType = SkinTag::NotSetColor;
};
