#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class Time;

// Sound through SDL_mixer on the system's audio device (or the driver SDL_AUDIODRIVER names).
// The device always runs in FORMAT, which SDL converts to what the hardware takes, so a driver
// that writes the mix out (SDL's "disk" driver) writes exactly that: signed 16-bit little-endian
// stereo at 44100 Hz. Each clip is converted to it once, when it first plays, and kept while the
// clip lives: AudioClip::MixBytes() of it, no more. Voices are mixer channels; their time is kept
// on the world's real clock.
class SdlMixerAudioBackend final : public IAudioBackend {
public:
    struct Format {
        int Frequency;
        int Channels;
        int BufferFrames;
    };
    static constexpr Format FORMAT{AudioClip::MIX_FREQUENCY, AudioClip::MIX_CHANNELS, 1024};
    static constexpr int VOICES = 32;

    // Opens the device. Throws std::runtime_error with SDL's reason when there is none, which
    // includes SDL's "dummy" driver: it opens, but nothing can be heard from it.
    static std::unique_ptr<SdlMixerAudioBackend> Open(const Time& clock);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update() override;

    // The bytes of converted clips the backend holds now.
    std::uint64_t ConvertedBytes() const { return convertedBytes; }

private:
    struct Converted {
        Ref<const AudioClip> Clip;
        Mix_Chunk* Chunk;
        std::size_t Bytes;
    };
    struct Channel {
        VoiceId Voice = 0;
        Mix_Chunk* Chunk = nullptr;
        double StartedAt = 0;
        double Length = 0;
    };

    explicit SdlMixerAudioBackend(const Time& clock);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // The mixer channel playing the voice, or -1.
    int ChannelOf(VoiceId voice) const;

    const Time& clock;
    std::vector<Converted> converted;
    std::vector<Channel> channels;
    VoiceId lastVoice = 0;
    std::uint64_t convertedBytes = 0;
};

}  // namespace Engine
