#pragma once

#include "game/skins/SkinTag.h"

#include <string>

namespace Engine {
class FieldVisitor;
class Material;
}  // namespace Engine
class Skin;

// The base and emission colour tags of a material and the names of the properties they fill,
// shared by the renderer and material modules.
struct MaterialColorSlots {
    SkinTag baseColorType = SkinTag::NotSetColor;
    SkinTag emissionColorType = SkinTag::NotSetColor;
    std::string baseColorReferenceTag = "_BaseColor";
    std::string emissionColorReferenceTag = "_EmissionColor";

    // Writes the tags' colours; with `validate`, tags that are not set are skipped.
    void Apply(Engine::Material& material, const Skin& skin, bool validate) const;
    void Reflect(Engine::FieldVisitor& visitor);
};
