/*
 * Plays one clip through the world's audio manager, on the channel chosen by audioType; the
 * configuration check asks for the clip to be set.
 */
#include "game/feedback/SoundEffect.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"

void SoundEffect::Play() { AudioManager::Instance(GetWorld())->PlayOneShot(clip, audioType); }

void SoundEffect::Reflect(Engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Enum("audioType", audioType, {{"Music", 0}, {"SFX", 1}});
}

void SoundEffect::CheckConfiguration(Engine::ConfigurationCheck& check) const { check.Require(clip, "clip"); }
