#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/feedback/AudioManager.h"

// One sound of the scene, played through the audio manager so that its channel's mute and the
// one-shot intervals apply: content binds Play to an event (a button's click, a target's hit, a
// panel opening, the player's shot).
class SoundEffect : public Engine::Behaviour {
public:
    void Play();

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

private:
    Engine::Ref<Engine::AudioClip> clip;
    AudioManager::AudioType audioType = AudioManager::AudioType::SFX;
};
