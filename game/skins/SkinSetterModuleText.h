#pragma once

#include "engine/ui/Text.h"
#include "game/skins/SkinSetterModule.h"

// Writes a UI text's outline colour, in 8-bit channels.
class SkinSetterModuleText final : public SkinSetterModule<Engine::Text> {
public:
    const SkinTag& OutlineColorType() const { return outlineColorType; }
    // Re-applies the active skin.
    void SetOutlineColorType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag outlineColorType = SkinTag::NotSetColor;
};
