/*
 * Turns play, stop and volume requests into calls on the audio system's backend, keeping the
 * returned voice ids: one for the source's own clip, a list for one-shots. Attach sets the system
 * pointer that playback needs, and Detach stops everything before clearing it. Between the two,
 * Prune drops ids whose sound has ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Level(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void AudioSource::SetVolume(float value) {
    volume = Level(value);
    if (system && voice) system->Backend().SetVolume(voice, Audible(volume));
}

// Stored levels stay unmuted, so unmuting restores them: a one-shot started at 0.4 goes to 0 and
// back to 0.4.
void AudioSource::SetMute(bool value) {
    mute = value;
    if (!system) return;
    IAudioBackend& backend = system->Backend();
    if (voice) backend.SetVolume(voice, Audible(volume));
    for (const OneShot& shot : oneShots) backend.SetVolume(shot.Voice, Audible(shot.Volume));
}

void AudioSource::Play() {
    if (!system) return;
    IAudioBackend& backend = system->Backend();
    // Stopping first gives up the old voice, so a backend with all voices busy can reuse it.
    if (voice) backend.Stop(voice);
    voice = clip ? backend.Play(*clip, Audible(volume), loop) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!system) return;
    const float level = Level(volumeScale);
    const IAudioBackend::VoiceId startedVoice = system->Backend().Play(oneShot, Audible(level), false);
    // A 0 means nothing started, so there is no voice to track.
    if (startedVoice) oneShots.push_back({startedVoice, level});
}

void AudioSource::Stop() {
    if (!system) return;
    IAudioBackend& backend = system->Backend();
    if (voice) backend.Stop(voice);
    voice = 0;
    for (const OneShot& shot : oneShots) backend.Stop(shot.Voice);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!system) return false;
    const IAudioBackend& backend = system->Backend();
    if (voice && backend.IsPlaying(voice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&backend](const OneShot& shot) { return backend.IsPlaying(shot.Voice); });
}

float AudioSource::Time() const { return system && voice ? system->Backend().Position(voice) : 0.0f; }

void AudioSource::Attach(AudioSystem& audio) {
    system = &audio;
    if (playOnAwake) Play();
}

void AudioSource::Detach() {
    Stop();
    system = nullptr;
}

// Uses system unchecked, so call it only while the source is attached.
void AudioSource::Prune() {
    const IAudioBackend& backend = system->Backend();
    if (voice && !backend.IsPlaying(voice)) voice = 0;
    std::erase_if(oneShots, [&backend](const OneShot& shot) { return !backend.IsPlaying(shot.Voice); });
}

void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("mute", mute);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
}

void AudioSource::CheckConfiguration(ConfigurationCheck& check) const {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(volume >= 0.0f && volume <= 1.0f))
        check.Fail("volume", "must lie between 0 and 1, got " + std::to_string(volume));
}

}  // namespace Engine
