#pragma once

#include "engine/core/DataAsset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound of the content: 16-bit samples, interleaved when there are two channels. Clips are
// read from WAV files (8- or 16-bit PCM, mono or stereo) and owned by the content library.
//
// To play, an output converts a clip to the mix format: 16-bit stereo at MIX_FREQUENCY. A clip
// at a low rate grows by the ratio of the rates there (a 1 Hz clip 44100 times over), so its
// size in the mix format is bounded as well as its own samples, whatever the output.
class AudioClip final : public DataAsset {
public:
    // Sounds of the game are seconds long; a larger file is taken as damaged rather than read.
    static constexpr std::size_t MAX_WAV_BYTES = std::size_t{16} << 20;
    static constexpr int MAX_FREQUENCY = 192000;
    static constexpr int MIX_FREQUENCY = 44100;
    static constexpr int MIX_CHANNELS = 2;
    // Twice the largest file, which an 8-bit file of MAX_WAV_BYTES decodes to.
    static constexpr std::uint64_t MAX_SAMPLE_BYTES = std::uint64_t{32} << 20;
    // 6 min 20 s of sound in the mix format.
    static constexpr std::uint64_t MAX_MIX_BYTES = std::uint64_t{64} << 20;

    // Throws std::invalid_argument for channels other than 1 or 2, a frequency outside
    // 1..MAX_FREQUENCY, samples that do not fill whole frames, or more samples than
    // MAX_SAMPLE_BYTES or MAX_MIX_BYTES allow.
    AudioClip(std::vector<std::int16_t> samples, int channels, int frequency);

    // Throws std::runtime_error saying what is wrong with the bytes; a sound beyond the bounds
    // above is refused from its header, before its samples are read.
    static std::unique_ptr<AudioClip> DecodeWav(std::string_view bytes, std::string name);

    // The bytes `frames` sample frames at `frequency` take in the mix format: every started
    // frame at MIX_FREQUENCY counts. In 64 bits, so that no length overflows it.
    static std::uint64_t MixBytes(std::uint64_t frames, int frequency);
    std::uint64_t MixBytes() const { return MixBytes(Frames(), frequency); }

    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Sample frames: one sample per channel each.
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    // In seconds.
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / frequency); }
    const std::vector<std::int16_t>& Samples() const { return samples; }

private:
    std::vector<std::int16_t> samples;
    int channels;
    int frequency;
};

}  // namespace Engine
