#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentSingleton.h"

#include <vector>

class AudioPack;

// The game's sound service: a music and an effects channel, each with a mute switch kept in the
// stored settings; one-shots held back by a minimum interval between any two and another before
// the same clip again; a cross-fade that changes a channel's clip; endless play of an audio pack.
// Every time here is real time: the game's time scale changes none of it.
class AudioManager : public Varidezeroz::Core::ComponentSingleton<AudioManager> {
public:
    enum class AudioType { Music = 0, SFX = 1 };

    static constexpr const char* MUSIC_MUTED_KEY = "MusicMuted";
    static constexpr const char* SFX_MUTED_KEY = "SFXMuted";

    bool MusicMuted() const { return musicMuted; }
    // Stores the flag (also under "MusicMuted" as 1 or 0); the source is left to Mute and UnMute.
    void SetMusicMuted(bool value);
    bool SFXMuted() const { return sfxMuted; }
    void SetSFXMuted(bool value);

    void Mute(AudioType type);
    void UnMute(AudioType type);
    void ToggleMute(AudioType type);
    void MuteMusic() { Mute(AudioType::Music); }
    void UnMuteMusic() { UnMute(AudioType::Music); }
    void MuteSFX() { Mute(AudioType::SFX); }
    void UnMuteSFX() { UnMute(AudioType::SFX); }

    // Plays the clip once on the channel unless a minimum interval holds it back; a refusal is
    // silent. A type that is neither channel plays nothing but counts as played.
    void PlayOneShot(const Engine::Ref<Engine::AudioClip>& clip, AudioType type, float volumeScale);
    // At the channel source's current volume.
    void PlayOneShot(const Engine::Ref<Engine::AudioClip>& clip, AudioType type);
    void PlayOneShotMusic(const Engine::Ref<Engine::AudioClip>& clip) { PlayOneShot(clip, AudioType::Music); }
    void PlayOneShotSFX(const Engine::Ref<Engine::AudioClip>& clip) { PlayOneShot(clip, AudioType::SFX); }

    // Fades what the source plays out over half of fadeTime, waits delayTime, then fades the
    // clip in to volumeScale over the other half. A fade that is running stops where it stands.
    void PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                    const Engine::Ref<Engine::AudioClip>& clip, float delayTime, float volumeScale);
    void PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                    const Engine::Ref<Engine::AudioClip>& clip, float delayTime);
    void PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                    const Engine::Ref<Engine::AudioClip>& clip);
    void PlayFading(AudioType type, float fadeTime, const Engine::Ref<Engine::AudioClip>& clip);

    // Plays the pack's clips one after another, each a second after the previous one ended, for
    // as long as the manager runs.
    void PlayAudioPack(const Engine::Ref<AudioPack>& pack, AudioType type);

    const Engine::Ref<Engine::AudioSource>& MusicAudioSource() const { return musicAudioSource; }
    const Engine::Ref<Engine::AudioSource>& SfxAudioSource() const { return sfxAudioSource; }
    float AllAudioMinTimeBetweenPlayback() const { return allAudioMinTimeBetweenPlayback; }
    void SetAllAudioMinTimeBetweenPlayback(float seconds) { allAudioMinTimeBetweenPlayback = seconds; }
    float OneAudioMinTimeBetweenPlayback() const { return oneAudioMinTimeBetweenPlayback; }
    void SetOneAudioMinTimeBetweenPlayback(float seconds) { oneAudioMinTimeBetweenPlayback = seconds; }
    bool IsFading() const;

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    // Releases the clips whose hold ended, once a frame after the updates that may play them.
    void LateUpdate() override;

private:
    // The channel's source (a missing one is an error naming its field); none for a type that is
    // neither channel.
    Engine::AudioSource* SourceOf(AudioType type) const;
    void SetMuted(AudioType type, bool muted);
    double Now() const;
    Engine::Routine Fade(Engine::Ref<Engine::AudioSource> source, float fadeTime, Engine::Ref<Engine::AudioClip> clip,
                         float delayTime, float volumeScale);
    Engine::Routine PlayPack(Engine::Ref<AudioPack> pack, AudioType type);

    Engine::Ref<Engine::AudioSource> musicAudioSource;
    Engine::Ref<Engine::AudioSource> sfxAudioSource;
    bool musicMuted = false;
    bool sfxMuted = false;
    float allAudioMinTimeBetweenPlayback = 0.0f;
    float oneAudioMinTimeBetweenPlayback = 0.0f;
    // A clip held back until a real time. Kept in a list rather than a routine per sound, so a
    // one-shot allocates nothing once the list has grown to the most sounds held at once.
    struct ClipHold {
        // Compared, never followed: a clip freed meanwhile is only a number here.
        const Engine::AudioClip* Clip;
        double Until;
    };
    std::vector<ClipHold> recentlyPlayedAudioClips;
    // Real time, kept in double so a long session keeps frame-sized differences.
    double lastPlaybackTime = 0.0;
    Engine::RoutineHandle _playFadingProcess;
};
