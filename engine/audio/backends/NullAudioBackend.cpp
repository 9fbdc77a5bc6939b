/*
 * Simulates playback by comparing the world's real clock with each voice's start time and clip
 * length; no samples are read. Play adds a voice and a permanent record entry. An ended voice
 * stays in the list until Update or Stop removes it, so queries go through Sounds as well as Find.
 */
#include "engine/audio/backends/NullAudioBackend.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr std::size_t RECORD_ROOM = 4096;

}  // namespace

NullAudioBackend::NullAudioBackend(const Time& worldClock) : clock(worldClock) { played.reserve(RECORD_ROOM); }

// Looks the name up before inserting, so a known one allocates nothing. The view points at the
// set's own string, not at the argument.
std::string_view NullAudioBackend::Interned(const std::string& name) {
    const auto found = clipNames.find(name);
    return found != clipNames.end() ? *found : *clipNames.insert(name).first;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto found = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.Id == voice; });
    return found == voices.end() ? nullptr : &*found;
}

// A 2 s clip started at 10 sounds at 11.9 but no longer at 12; a loop sounds until stopped or its
// clip is gone.
bool NullAudioBackend::Sounds(const Voice& voice) const {
    if (!voice.Clip) return false;
    return voice.Loop || clock.RealtimeSinceStartup() - voice.StartedAt < voice.Length;
}

NullAudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = clock.RealtimeSinceStartup();
    // Incrementing first makes the first id 1, keeping 0 free for "no voice".
    voices.push_back({++lastVoice, Ref<const AudioClip>(&clip), clip.Length(), now, volume, loop});
    played.push_back({Interned(clip.GetName()), volume, loop, now});
    return lastVoice;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* found = Find(voice)) found->Volume = volume;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.Id == voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found && Sounds(*found);
}

float NullAudioBackend::Position(VoiceId voice) const {
    const Voice* found = Find(voice);
    // A zero length would make fmod return NaN. Otherwise a 2 s loop started at 10 is at 1 when
    // the clock reads 15.
    if (!found || !Sounds(*found) || found->Length <= 0) return 0.0f;
    return static_cast<float>(std::fmod(clock.RealtimeSinceStartup() - found->StartedAt, found->Length));
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found && Sounds(*found) ? found->Volume : 0.0f;
}

int NullAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [this](const Voice& v) { return Sounds(v); }));
}

void NullAudioBackend::Update() {
    std::erase_if(voices, [this](const Voice& v) { return !Sounds(v); });
}

}  // namespace Engine
