/*
 * Plays clips on SDL_mixer channels. Open starts SDL audio, opens the device and only then builds
 * the object, whose destructor undoes those steps. Play takes a converted chunk from ChunkOf, puts
 * it on a free channel and records the new voice id in the entry with the same index; the other
 * calls find the channel through that id. Update clears the entries of ended voices and frees the
 * chunks of clips that are gone.
 */
#include "engine/audio/backends/SdlMixerAudioBackend.h"

#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// ALSA's library writes each failed probe of a missing device straight to standard error; the
// one warning the game gives about it says all there is to say.
class QuietStandardError {
public:
    // Redirects the file descriptor itself, for the whole process, so writes that bypass the
    // stderr stream are hushed too. Flushing first sends text already buffered to its real
    // destination.
    QuietStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        // Flushes while still redirected, so text buffered in the meantime goes to /dev/null as
        // well.
        std::fflush(stderr);
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

// Scales to the mixer's 0 to 128, so 0.5 gives 64. The clamp matters below zero, where Mix_Volume
// would only report the volume and not set it.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(const Time& worldClock) : clock(worldClock), channels(VOICES) {}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const Time& clock) {
    // Lives until Open returns or throws, covering both the SDL start and the opening of the
    // device.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL cannot start its audio: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        // Failures from here on must undo the SDL start themselves, as no object exists yet to do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL's dummy audio driver has no device to play on");
    }
    // No allowed changes: SDL converts to the device, so the mix is always in FORMAT.
    if (Mix_OpenAudioDevice(FORMAT.Frequency, AUDIO_S16LSB, FORMAT.Channels, FORMAT.BufferFrames, nullptr, 0) != 0) {
        // Copied before SDL shuts down, because the returned text belongs to SDL and later calls
        // may overwrite it.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device could be opened: " + reason);
    }
    // Play scans VOICES channels, more than the mixer sets up by default, and the channels vector
    // has one entry for each.
    Mix_AllocateChannels(VOICES);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(clock));
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback ends before the chunks are freed, since the mixer reads from them while a channel
    // plays.
    Mix_HaltChannel(-1);
    for (const Converted& entry : converted) Mix_FreeChunk(entry.Chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Finds the clip's chunk by address or converts the clip now. Returns null if a step fails, which
// Play turns into voice 0; nothing is stored then, so the next Play tries again.
Mix_Chunk* SdlMixerAudioBackend::ChunkOf(const AudioClip& clip) {
    for (const Converted& entry : converted)
        if (entry.Clip.TryGet() == &clip) return entry.Chunk;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.Frequency(),
                          AUDIO_S16LSB, static_cast<Uint8>(FORMAT.Channels), FORMAT.Frequency) < 0)
        return nullptr;
    const int bytes = static_cast<int>(clip.Samples().size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest stage: mono at 22050 Hz
    // grows fourfold on its way to 44100 Hz stereo. It comes from SDL_malloc because Mix_FreeChunk
    // releases it with SDL's own free.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(conversion.len_mult)));
    if (!buffer) return nullptr;
    std::memcpy(buffer, clip.Samples().data(), static_cast<std::size_t>(bytes));
    conversion.buf = buffer;
    conversion.len = bytes;
    if (SDL_ConvertAudio(&conversion) != 0) {
        SDL_free(buffer);
        return nullptr;
    }
    // The chunk points at the buffer without copying it, and len_cvt is the length after
    // conversion. If this fails, the buffer is still ours to free.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(conversion.len_cvt));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk then frees the converted samples with the chunk
    converted.push_back({Ref<const AudioClip>(&clip), chunk});
    return chunk;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Idle entries hold voice 0, so a search for 0 would wrongly find one of them.
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].Voice == voice) return static_cast<int>(i);
    return -1;
}

SdlMixerAudioBackend::VoiceId SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    // A free channel of our choosing, so its volume is set before the first sample is mixed.
    int channel = 0;
    while (channel < VOICES && Mix_Playing(channel)) ++channel;
    // With the 32 channels busy the new sound is refused; a running one is never cut off for it.
    if (channel == VOICES) return 0;
    Mix_Volume(channel, MixerVolume(volume));
    // The mixer counts repeats: -1 goes on forever, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return 0;
    // Overwrites what an ended voice left here, so its old id no longer matches a channel.
    channels[static_cast<std::size_t>(channel)] = {++lastVoice, chunk, clock.RealtimeSinceStartup(), clip.Length()};
    return lastVoice;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[static_cast<std::size_t>(channel)] = {};
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

float SdlMixerAudioBackend::Position(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0 || !Mix_Playing(channel)) return 0.0f;
    const Channel& playing = channels[static_cast<std::size_t>(channel)];
    if (playing.Length <= 0) return 0.0f;
    // Worked out from the clock, not asked of the mixer: a 3-second loop started at 10 is at 1
    // when the clock reads 20.
    return static_cast<float>(std::fmod(clock.RealtimeSinceStartup() - playing.StartedAt, playing.Length));
}

void SdlMixerAudioBackend::Update() {
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].Voice && !Mix_Playing(static_cast<int>(i))) channels[i] = {};
    // A freed clip's samples were copied, so its chunk is safe to free once no channel plays it.
    std::erase_if(converted, [this](const Converted& entry) {
        if (entry.Clip) return false;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // A clip can be freed while its chunk still plays; that channel is halted before the
            // chunk goes.
            if (channels[i].Chunk != entry.Chunk) continue;
            Mix_HaltChannel(static_cast<int>(i));
            channels[i] = {};
        }
        Mix_FreeChunk(entry.Chunk);
        return true;
    });
}

}  // namespace Engine
