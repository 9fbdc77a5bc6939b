#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Ref.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Time;

// The silent output of headless runs and tests. It keeps time on the world's real (unscaled)
// clock, as a device would: a voice plays for its clip's length from the moment it started, a
// loop until it is stopped. It records every sound started, so tests can hear what played; the
// record keeps each clip name once and room for a long session from the start, so a sound of a
// name heard before allocates nothing.
class NullAudioBackend final : public IAudioBackend {
public:
    struct PlayedSound {
        std::string_view Clip;  // the clip's name, valid as long as the backend
        float Volume;           // at the start
        bool Loop;
        double RealTime;  // seconds since start-up when it started
    };

    // The clock is the world's; the world outlives its systems and so their backends.
    explicit NullAudioBackend(const Time& clock);

    const std::vector<PlayedSound>& Played() const { return played; }
    // The volume a playing voice has now; 0 for any other.
    float VolumeOf(VoiceId voice) const;
    // Voices playing now.
    int PlayingCount() const;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update() override;

private:
    struct Voice {
        VoiceId Id;
        Ref<const AudioClip> Clip;
        double Length;
        double StartedAt;
        float Volume;
        bool Loop;
    };

    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice) { return const_cast<Voice*>(std::as_const(*this).Find(voice)); }
    bool Sounds(const Voice& voice) const;
    std::string_view Interned(const std::string& name);

    const Time& clock;
    std::vector<Voice> voices;  // in the order started
    std::vector<PlayedSound> played;
    // Set nodes never move, so the views into them stay valid.
    std::set<std::string, std::less<>> clipNames;
    VoiceId lastVoice = 0;
};

}  // namespace Engine
