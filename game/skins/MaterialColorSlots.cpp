/*
 * Looks up two tags in a skin and writes each colour to the material property named for it. The
 * slots are independent, so one can be skipped while the other is written.
 */
#include "game/skins/MaterialColorSlots.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "game/skins/Skin.h"

void MaterialColorSlots::Apply(Engine::Material& material, const Skin& skin, bool validate) const {
    // When `validate` is false the tag is not compared at all, and even an unset one overwrites
    // the property with what GetColor returns.
    if (!validate || !(baseColorType == SkinTag::NotSet))
        material.SetColor(baseColorReferenceTag, skin.GetColor(baseColorType));
    if (!validate || !(emissionColorType == SkinTag::NotSet))
        material.SetColor(emissionColorReferenceTag, skin.GetColor(emissionColorType));
}

void MaterialColorSlots::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("baseColorType", baseColorType);
    visitor.Field("emissionColorType", emissionColorType);
    visitor.Field("baseColorReferenceTag", baseColorReferenceTag);
    visitor.Field("emissionColorReferenceTag", emissionColorReferenceTag);
}
