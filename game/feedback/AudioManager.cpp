/*
 * Plays, mutes and cross-fades sound on two audio sources. One-shots pass two time gates, fed by
 * the last playback time and a list of held clips that is thinned out at the end of the frame.
 * Cross-fades run as a routine behind a single handle, so both channels share one fade. Mutes go
 * through one private setter that updates the flag, the stored setting and the source together.
 * Audio packs loop in routines of their own and use the same one-shot gates.
 */
#include "game/feedback/AudioManager.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "game/core/Require.h"
#include "game/feedback/AudioPack.h"

#include <algorithm>

using Varidezeroz::Core::Require;

// The stored settings decide the starting mutes, whatever the two flags held before. A missing key
// reads as 0 and so means unmuted; just the value 1 mutes. Going through Mute and UnMute also
// writes the result back, so both keys exist afterwards.
void AudioManager::Awake() {
    ComponentSingleton::Awake();
    const Engine::StoredSettings& settings = GetWorld().Settings();
    if (settings.GetInt(MUSIC_MUTED_KEY, 0) == 1)
        Mute(AudioType::Music);
    else
        UnMute(AudioType::Music);
    if (settings.GetInt(SFX_MUTED_KEY, 0) == 1)
        Mute(AudioType::SFX);
    else
        UnMute(AudioType::SFX);
}

// The routines and holds stop with the manager, as its real-time clock may not move meanwhile.
void AudioManager::OnDisable() {
    // lastPlaybackTime is kept, so the interval between any two sounds still counts across a
    // disable.
    recentlyPlayedAudioClips.clear();
    // Dropping the handle keeps IsFading and the next PlayFading from asking about a routine that
    // ended with the manager.
    _playFadingProcess = {};
}

void AudioManager::SetMusicMuted(bool value) {
    musicMuted = value;
    GetWorld().Settings().SetInt(MUSIC_MUTED_KEY, value ? 1 : 0);
}

void AudioManager::SetSFXMuted(bool value) {
    sfxMuted = value;
    GetWorld().Settings().SetInt(SFX_MUTED_KEY, value ? 1 : 0);
}

// The setter comes before SetMute because the source takes its mute from the updated field. A type
// that is neither channel stores nothing and touches no source.
void AudioManager::SetMuted(AudioType type, bool muted) {
    if (type == AudioType::Music) {
        SetMusicMuted(muted);
        SourceOf(type)->SetMute(musicMuted);
    } else if (type == AudioType::SFX) {
        SetSFXMuted(muted);
        SourceOf(type)->SetMute(sfxMuted);
    }
}

void AudioManager::Mute(AudioType type) { SetMuted(type, true); }

void AudioManager::UnMute(AudioType type) { SetMuted(type, false); }

void AudioManager::ToggleMute(AudioType type) {
    if (type == AudioType::SFX)
        SetMuted(type, !sfxMuted);
    else if (type == AudioType::Music)
        SetMuted(type, !musicMuted);
    else
        UnMute(type);
}

Engine::AudioSource* AudioManager::SourceOf(AudioType type) const {
    if (type == AudioType::Music) return &Require(musicAudioSource, *this, "musicAudioSource");
    if (type == AudioType::SFX) return &Require(sfxAudioSource, *this, "sfxAudioSource");
    return nullptr;
}

double AudioManager::Now() const { return GetWorld().Time().RealtimeSinceStartup(); }

void AudioManager::PlayOneShot(const Engine::Ref<Engine::AudioClip>& clip, AudioType type, float volumeScale) {
    const Engine::AudioClip& played = *clip;
    const double now = Now();
    if (now - lastPlaybackTime < allAudioMinTimeBetweenPlayback) return;
    if (std::any_of(recentlyPlayedAudioClips.begin(), recentlyPlayedAudioClips.end(),
                    [&played](const ClipHold& hold) { return hold.Clip == &played; }))
        return;
    lastPlaybackTime = now;
    if (Engine::AudioSource* source = SourceOf(type)) source->PlayOneShot(played, volumeScale);
    // Even with an interval of 0 the hold lasts until the next LateUpdate, so the same clip
    // requested twice before then plays once.
    recentlyPlayedAudioClips.push_back({&played, now + oneAudioMinTimeBetweenPlayback});
}

void AudioManager::LateUpdate() {
    const double now = Now();
    std::erase_if(recentlyPlayedAudioClips, [now](const ClipHold& hold) { return now >= hold.Until; });
}

void AudioManager::PlayOneShot(const Engine::Ref<Engine::AudioClip>& clip, AudioType type) {
    const Engine::AudioSource* source = SourceOf(type);
    // The 1.0 stands in where there is no source to ask, and the call then plays nothing anyway.
    PlayOneShot(clip, type, source ? source->Volume() : 1.0f);
}

// A fade that runs to its end leaves its handle set, so the scheduler has to be asked as well.
bool AudioManager::IsFading() const {
    return _playFadingProcess && GetWorld().Routines().IsRunning(_playFadingProcess);
}

void AudioManager::PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                              const Engine::Ref<Engine::AudioClip>& clip, float delayTime, float volumeScale) {
    // Two fades would overwrite each other's volume on the same source. As the handle is shared, a
    // new fade on one channel also stops a fade running on the other.
    if (_playFadingProcess) StopRoutine(_playFadingProcess);
    _playFadingProcess = StartRoutine(Fade(source, fadeTime, clip, delayTime, volumeScale));
}

void AudioManager::PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                              const Engine::Ref<Engine::AudioClip>& clip, float delayTime) {
    // The volume is read at the call, before the new routine starts to change it, and becomes the
    // level the clip rises to.
    PlayFading(source, fadeTime, clip, delayTime, Require(source, *this, "source").Volume());
}

void AudioManager::PlayFading(const Engine::Ref<Engine::AudioSource>& source, float fadeTime,
                              const Engine::Ref<Engine::AudioClip>& clip) {
    PlayFading(source, fadeTime, clip, 0.0f);
}

void AudioManager::PlayFading(AudioType type, float fadeTime, const Engine::Ref<Engine::AudioClip>& clip) {
    if (type == AudioType::Music) PlayFading(musicAudioSource, fadeTime, clip);
    if (type == AudioType::SFX) PlayFading(sfxAudioSource, fadeTime, clip);
}

// The parameters are taken by value because the routine outlives the call, and references to the
// caller's arguments could dangle after the first wait.
Engine::Routine AudioManager::Fade(Engine::Ref<Engine::AudioSource> source, float fadeTime,
                                   Engine::Ref<Engine::AudioClip> clip, float delayTime, float volumeScale) {
    const Engine::Time& time = GetWorld().Time();
    const float half = fadeTime * 0.5f;
    // A half of zero or less counts as finished at once, which avoids dividing by zero.
    auto progress = [half](float elapsed) { return half > 0.0f ? std::clamp(elapsed / half, 0.0f, 1.0f) : 1.0f; };
    // Starting part-way lets a quieter target fade out sooner.
    float elapsed = 1.0f - volumeScale;
    if (Require(source, *this, "source").IsPlaying()) {
        const float start = source->Volume();
        // With a fadeTime of 2 and a volumeScale of 0.4, half is 1 and elapsed starts at 0.6, so
        // the first volume is 40% of the start and this phase lasts about 0.4 seconds.
        while (elapsed <= half) {
            // The source is checked again after each wait, as it may have gone while the routine
            // was suspended.
            Require(source, *this, "source").SetVolume(start * (1.0f - progress(elapsed)));
            elapsed += time.UnscaledDeltaTime();
            co_await Engine::Wait::NextFrame();
        }
        // The delay belongs to the fade-out: a source that was not playing skips it and starts the
        // new clip straight away.
        co_await Engine::Wait::RealSeconds(delayTime);
    }
    Engine::AudioSource& target = Require(source, *this, "source");
    target.Stop();
    target.SetClip(clip);
    target.Play();
    elapsed = 0.0f;
    while (elapsed <= half) {
        Require(source, *this, "source").SetVolume(volumeScale * progress(elapsed));
        elapsed += time.UnscaledDeltaTime();
        co_await Engine::Wait::NextFrame();
    }
    // The loop's last write can fall short: with a half of 1 and frames of 0.3 seconds it ends at
    // 90%. This sets the exact target.
    Require(source, *this, "source").SetVolume(volumeScale);
}

// No handle is kept, so a second call plays its pack alongside the first instead of replacing it.
void AudioManager::PlayAudioPack(const Engine::Ref<AudioPack>& pack, AudioType type) {
    StartRoutine(PlayPack(pack, type));
}

// Next moves the cursor before it returns, so a pack of several clips with its cursor at 0 begins
// with clip 1 and reaches clip 0 after the last.
Engine::Routine AudioManager::PlayPack(Engine::Ref<AudioPack> pack, AudioType type) {
    while (true) {
        PlayOneShot(Require(pack, *this, "pack").Next(true), type);
        // Nothing suspends between Next and this line, so the shared cursor still marks the clip
        // just requested. A clip of 3 seconds gives a wait of 4, even if a gate refused it.
        co_await Engine::Wait::RealSeconds(pack->SelectedAudioClip()->Length() + 1.0);
    }
}

void AudioManager::Reflect(Engine::FieldVisitor& v) {
    v.Field("musicAudioSource", musicAudioSource);
    v.Field("sfxAudioSource", sfxAudioSource);
    v.Field("musicMuted", musicMuted);
    v.Field("sfxMuted", sfxMuted);
    v.Field("allAudioMinTimeBetweenPlayback", allAudioMinTimeBetweenPlayback);
    v.Field("oneAudioMinTimeBetweenPlayback", oneAudioMinTimeBetweenPlayback);
}

// Both channels are needed from the first step, which applies the stored mutes to them.
void AudioManager::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(musicAudioSource, "musicAudioSource");
    check.Require(sfxAudioSource, "sfxAudioSource");
}
