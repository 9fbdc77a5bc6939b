// Each input is a WAV file, decoded through AudioClip. The decoder may refuse it with
// std::runtime_error; a decoded clip must be one the outputs can take: whole frames of its
// channels, at a rate they read, within the bounds of its samples and of its size in the mix.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

[[noreturn]] void Finding(const char* what, const Engine::AudioClip& clip) {
    std::fprintf(stderr, "%s: %d channel(s) at %d Hz, %zu samples, %llu bytes in the mix\n", what, clip.Channels(),
                 clip.Frequency(), clip.Samples().size(), static_cast<unsigned long long>(clip.MixBytes()));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Engine::AudioClip> clip;
    try {
        clip = Engine::AudioClip::DecodeWav(bytes, "Input");
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (clip->Channels() != 1 && clip->Channels() != 2) Finding("channels other than 1 or 2", *clip);
    if (clip->Frequency() < 1 || clip->Frequency() > Engine::AudioClip::MAX_FREQUENCY)
        Finding("a rate out of range", *clip);
    if (clip->Frames() == 0 || clip->Samples().size() != clip->Frames() * static_cast<std::size_t>(clip->Channels()))
        Finding("samples that are not whole frames", *clip);
    // Every sample comes from at least one byte of the file.
    if (clip->Samples().size() > size) Finding("more samples than bytes in the file", *clip);
    if (clip->Samples().size() * sizeof(std::int16_t) > Engine::AudioClip::MAX_SAMPLE_BYTES)
        Finding("more samples than a sound may hold", *clip);
    if (clip->MixBytes() > Engine::AudioClip::MAX_MIX_BYTES) Finding("larger in the mix than a sound may take", *clip);
    return 0;
}
