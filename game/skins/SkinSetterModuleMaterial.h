#pragma once

#include "engine/render/Material.h"
#include "game/skins/MaterialColorSlots.h"
#include "game/skins/SkinSetterModule.h"

// Writes the base and emission colours into a configured material, shared by all its users; both are
// written on every change, a tag the skin lacks as transparent black.
class SkinSetterModuleMaterial final : public SkinSetterModule<Engine::Material> {
public:
    const SkinTag& BaseColorType() const { return slots.baseColorType; }
    const SkinTag& EmissionColorType() const { return slots.emissionColorType; }
    // Each re-applies the active skin.
    void SetBaseColorType(SkinTag value);
    void SetEmissionColorType(SkinTag value);
    const MaterialColorSlots& Slots() const { return slots; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    MaterialColorSlots slots;
};
