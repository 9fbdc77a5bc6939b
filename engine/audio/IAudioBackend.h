#pragma once

#include <cstdint>

namespace Engine {

class AudioClip;

// What the audio system needs from a sound output: voices that play a clip once or in a loop at a
// volume. Every call returns at once. Implementations live in engine/audio/backends/; only they
// may include a library's headers.
class IAudioBackend {
public:
    // Unique for the backend's lifetime; 0 is no voice.
    using VoiceId = std::uint64_t;

    virtual ~IAudioBackend() = default;

    // Starts the clip from its beginning; volume 0..1. Returns 0 when nothing can play it (every
    // voice busy). Starting may allocate; nothing else does.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False for a voice that ended, was stopped, or whose clip is gone.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip of a playing voice (within the current repeat of a loop), else 0.
    virtual float Position(VoiceId voice) const = 0;
    // Once per frame: lets go of voices that ended and of clips that were freed.
    virtual void Update() = 0;
};

}  // namespace Engine
