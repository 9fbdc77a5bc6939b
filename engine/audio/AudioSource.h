#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class AudioSystem;

// Plays sound into the world's audio output: its own clip from the start (Play), once or in a
// loop, and any number of one-shots over it. Volume and mute apply at once to what plays. A
// source sounds only while it is live (enabled on an active object) in a world with an audio
// system; disabling it stops what it plays.
class AudioSource final : public Behaviour {
public:
    const Ref<AudioClip>& Clip() const { return clip; }
    // Takes effect at the next Play.
    void SetClip(Ref<AudioClip> value) { clip = std::move(value); }
    float Volume() const { return volume; }
    // Clamped to 0..1; NaN becomes 0.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    // Silences what plays without stopping it: the time goes on.
    void SetMute(bool value);
    bool Loop() const { return loop; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    bool PlayOnAwake() const { return playOnAwake; }

    // Stops the clip Play started and plays the source's clip from its start, continuously while
    // Loop is set. Without a clip, or while not live, nothing plays.
    void Play();
    // Plays the clip once over whatever plays, at volumeScale (clamped to 0..1), muted with the
    // source. Later volume changes leave it alone.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Stops everything the source plays.
    void Stop();
    // The clip Play started, or a one-shot, still plays.
    bool IsPlaying() const;
    // Seconds into the clip Play started; 0 when it does not play.
    float Time() const;

    void Reflect(FieldVisitor& v) override;
    void CheckConfiguration(ConfigurationCheck& check) const override;

private:
    friend class AudioSystem;

    float Audible(float level) const { return mute ? 0.0f : level; }
    // Called by the system as the source goes live and stops being live.
    void Attach(AudioSystem& system);
    void Detach();
    // Forgets the one-shots that ended.
    void Prune();

    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    AudioSystem* system = nullptr;
    IAudioBackend::VoiceId voice = 0;
    struct OneShot {
        IAudioBackend::VoiceId Voice;
        float Volume;
    };
    std::vector<OneShot> oneShots;
};

}  // namespace Engine
