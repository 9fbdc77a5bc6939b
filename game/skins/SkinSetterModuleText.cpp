/*
 * Turns a skin's colour for one tag into 8-bit channels and writes it as the text's outline
 * colour; changing the tag applies the active skin again.
 */
#include "game/skins/SkinSetterModuleText.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void SkinSetterModuleText::SetOutlineColorType(SkinTag value) {
    outlineColorType = std::move(value);
    ReapplyActiveSkin();
}

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping comes before the cast because a byte would wrap: 1.2 would give 306 and store 50
    // instead of 255. Halves round up, so 0.5 gives 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Engine::Color32 ToColor32(const Engine::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace

void SkinSetterModuleText::SetSkinInternal(const Skin& skin) {
    Engine::Text* text = Target();
    if (text && ValidateSet(outlineColorType)) text->SetOutlineColor(ToColor32(skin.GetColor(outlineColorType)));
}

void SkinSetterModuleText::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("outlineColorType", outlineColorType);
}
