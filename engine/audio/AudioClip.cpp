/*
 * Turns the bytes of a WAV file into 16-bit samples and refuses what the class cannot hold.
 * DecodeWav walks the RIFF chunks and keeps views of the "fmt " and "data" bodies; ReadFormat
 * checks the first, and ReadSamples copies or widens the second as that format says. The
 * constructor checks channels and frequency for itself, because clips can also be built straight
 * from samples. Bad file bytes end in std::runtime_error, bad constructor arguments in
 * std::invalid_argument.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

// Builds the little-endian value from its highest byte down, whatever the machine's own byte
// order: 44 AC 00 00 gives 0xAC44, which is 44100. The cast to unsigned char keeps bytes from 0x80
// up from being sign-extended. The caller must know that four bytes exist at the offset, as
// indexing a string_view checks nothing.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct WavFormat {
    int Channels = 0;
    int Frequency = 0;
    int BitsPerSample = 0;
};

WavFormat ReadFormat(std::string_view chunk) {
    // Has to come before the reads below, which reach up to byte 15.
    if (chunk.size() < 16) throw std::runtime_error("not a readable WAV file: the \"fmt \" chunk is shorter than 16 bytes");
    const std::uint16_t encoding = ReadU16(chunk, 0);
    // 0xFFFE (extensible) carries the same PCM layout with a longer header.
    if (encoding != 1 && encoding != 0xFFFE)
        throw std::runtime_error("the WAV file is encoded as format " + std::to_string(encoding) +
                                 "; only PCM (format 1) is read");
    // Offsets 8 to 13, the byte rate and block size, are skipped: ReadSamples works out the frame
    // size from channels and bits.
    WavFormat format{ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4)), ReadU16(chunk, 14)};
    if (format.Channels != 1 && format.Channels != 2)
        throw std::runtime_error("the WAV file has " + std::to_string(format.Channels) + " channels; 1 or 2 are read");
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16)
        throw std::runtime_error("the WAV file has " + std::to_string(format.BitsPerSample) +
                                 "-bit samples; 8 or 16 bits are read");
    // A rate of 2^31 or more turns negative in the cast to int, so the lower bound catches it.
    if (format.Frequency < 1 || format.Frequency > AudioClip::MAX_FREQUENCY)
        throw std::runtime_error("the WAV file plays at " + std::to_string(format.Frequency) + " Hz; 1 to " +
                                 std::to_string(AudioClip::MAX_FREQUENCY) + " Hz are read");
    return format;
}

std::vector<std::int16_t> ReadSamples(std::string_view data, const WavFormat& format) {
    // 1, 2 or 4 after ReadFormat's checks, so the division below never meets zero.
    const std::size_t bytesPerFrame = static_cast<std::size_t>(format.Channels * format.BitsPerSample / 8);
    // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo make 2 frames, and the
    // last 2 bytes are ignored. The sample count thus stays a multiple of the channels, as the
    // constructor demands.
    const std::size_t frames = data.size() / bytesPerFrame;
    if (frames == 0) throw std::runtime_error("the WAV file holds no samples");
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format.Channels));
    // 16-bit values keep their bits, so 0xFFFF becomes -1. 8-bit values are spread over the 16-bit
    // range: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (format.BitsPerSample == 16) {
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
    } else {
        // 8-bit WAV samples are unsigned around 128.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
    }
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> clipSamples, int clipChannels, int clipFrequency)
    : samples(std::move(clipSamples)), channels(clipChannels), frequency(clipFrequency) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("An audio clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency < 1 || frequency > MAX_FREQUENCY)
        throw std::invalid_argument("An audio clip plays at 1 to " + std::to_string(MAX_FREQUENCY) + " Hz, not " +
                                    std::to_string(frequency));
    // Relies on the channel check above for a divisor that is not zero. No samples at all passes
    // here, giving a clip of length 0; only ReadSamples refuses that.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("The samples of a two-channel audio clip come in pairs; got an odd count");
}

std::unique_ptr<AudioClip> AudioClip::DecodeWav(std::string_view bytes, std::string name) {
    // The RIFF size at bytes 4 to 7 is not consulted; the chunks are bounded by the bytes actually
    // given.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a readable WAV file: it does not begin with a RIFF WAVE header");
    std::string_view formatChunk;
    std::string_view dataChunk;
    // The flags tell a missing chunk from an empty one, since both leave an empty view.
    bool hasFormat = false;
    bool hasData = false;
    // Goes on only while a whole 8-byte chunk header is left; a shorter tail is ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadU32(bytes, at + 4);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (size > bytes.size() - at - 8)
            throw std::runtime_error("not a readable WAV file: the \"" + std::string(id) + "\" chunk at byte " +
                                     std::to_string(at) + " runs past the end of the file");
        const std::string_view body = bytes.substr(at + 8, size);
        // Chunks with other ids are skipped, and a repeated one replaces the earlier. Parsing
        // waits until after the loop, so "data" may come before "fmt ".
        if (id == "fmt ") {
            formatChunk = body;
            hasFormat = true;
        } else if (id == "data") {
            dataChunk = body;
            hasData = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!hasFormat) throw std::runtime_error("not a readable WAV file: it has no \"fmt \" chunk");
    if (!hasData) throw std::runtime_error("not a readable WAV file: it has no \"data\" chunk");
    const WavFormat format = ReadFormat(formatChunk);
    auto clip = std::make_unique<AudioClip>(ReadSamples(dataChunk, format), format.Channels, format.Frequency);
    clip->SetName(std::move(name));
    return clip;
}

}  // namespace Engine
