/*
 * Sets a particle system's skin tags through one chain of calls: FoundOrAddedOn gives the skin
 * setter, GetModuleSafe its particle system module, and the module's own method takes the tag. The
 * three functions differ only in that last call, which picks the start colour, the gradient over
 * lifetime or the gradient by speed.
 */
#include "game/skins/ParticleSystemExtensions.h"

#include "engine/render/ParticleSystem.h"
#include "game/skins/SkinSetter.h"

void ParticleSystemExtensions::SkinSetStartColorType(Engine::ParticleSystem& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleParticleSystem>().SetStartColorType(tag);
}

void ParticleSystemExtensions::SkinSetGradientColorOverLifetimeType(Engine::ParticleSystem& component,
                                                                    const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component)
        .GetModuleSafe<SkinSetterModuleParticleSystem>()
        .SetGradientColorOverLifetimeType(tag);
}

void ParticleSystemExtensions::SkinSetGradientColorBySpeedType(Engine::ParticleSystem& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleParticleSystem>().SetGradientColorBySpeedType(
        tag);
}
