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
class AudioClip final : public DataAsset {
public:
    // Sounds of the game are seconds long; a larger file is taken as damaged rather than read.
    static constexpr std::size_t MAX_WAV_BYTES = std::size_t{16} << 20;
    static constexpr int MAX_FREQUENCY = 192000;

    // Throws std::invalid_argument for channels other than 1 or 2, a frequency outside
    // 1..MAX_FREQUENCY, or samples that do not fill whole frames.
    AudioClip(std::vector<std::int16_t> samples, int channels, int frequency);

    // Throws std::runtime_error saying what is wrong with the bytes.
    static std::unique_ptr<AudioClip> DecodeWav(std::string_view bytes, std::string name);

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
