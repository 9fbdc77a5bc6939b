/*
 * Turns the bytes of a PCM WAV file into a clip of 16-bit samples. DecodeWav walks the chunks and
 * keeps views of the format and data, ReadFormat checks the format, and ReadSamples converts the
 * data, whose views must stay valid until then. The constructor repeats the channel, rate and size
 * checks, so clips built directly from samples obey the same limits. Bad files raise runtime_error
 * and bad constructor arguments invalid_argument, each with a message giving the reason.
 */
#include "engine/audio/AudioClip.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

// Reads a little-endian number by starting at its highest byte: 44 AC 00 00 in hex gives 0xAC44,
// or 44100. The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended.
// Bounds are not checked, so the caller must make sure that four bytes follow `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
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

constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t EXTENSIBLE = 0xFFFE;
// An extensible header names its encoding by a GUID: the old format code in its first two bytes,
// then these fourteen, the same for every format that has a code.
constexpr std::string_view FORMAT_GUID_TAIL("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// Gives the format code that really applies, looking inside an extensible header for it. The first
// read needs two bytes, which ReadFormat ensures by checking the chunk's size before calling.
std::uint16_t ReadEncoding(std::string_view chunk) {
    const std::uint16_t encoding = ReadU16(chunk, 0);
    if (encoding != EXTENSIBLE) return encoding;
    // Size, valid bits and channel mask come before the sub-format GUID at byte 24.
    if (chunk.size() < 40)
        throw std::runtime_error("not a readable WAV file: the \"fmt \" chunk of an extensible WAV file is " +
                                 std::to_string(chunk.size()) + " bytes, shorter than the 40 that hold its sub-format");
    const std::string_view subFormat = chunk.substr(24, 16);
    if (subFormat.substr(2) != FORMAT_GUID_TAIL)
        throw std::runtime_error(
            "the WAV file is encoded in an extensible sub-format that is not PCM; only PCM is read");
    return ReadU16(subFormat, 0);
}

WavFormat ReadFormat(std::string_view chunk) {
    if (chunk.size() < 16)
        throw std::runtime_error("not a readable WAV file: the \"fmt \" chunk is shorter than 16 bytes");
    if (const std::uint16_t encoding = ReadEncoding(chunk); encoding != PCM)
        throw std::runtime_error("the WAV file is encoded as format " + std::to_string(encoding) +
                                 (ReadU16(chunk, 0) == EXTENSIBLE ? " (in an extensible header)" : "") +
                                 "; only PCM (format 1) is read");
    // The byte rate at 8 and the block size at 12 are skipped; ReadSamples works out the frame
    // size from channels and bits instead.
    WavFormat format{ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4)), ReadU16(chunk, 14)};
    if (format.Channels != 1 && format.Channels != 2)
        throw std::runtime_error("the WAV file has " + std::to_string(format.Channels) + " channels; 1 or 2 are read");
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16)
        throw std::runtime_error("the WAV file has " + std::to_string(format.BitsPerSample) +
                                 "-bit samples; 8 or 16 bits are read");
    // A stored rate too large for int turns negative in the cast above and is refused here by the
    // lower bound.
    if (format.Frequency < 1 || format.Frequency > AudioClip::MAX_FREQUENCY)
        throw std::runtime_error("the WAV file plays at " + std::to_string(format.Frequency) + " Hz; 1 to " +
                                 std::to_string(AudioClip::MAX_FREQUENCY) + " Hz are read");
    return format;
}

// Why a sound of this size may not be held or played, or nothing when it may.
std::string SizeProblem(std::uint64_t frames, int channels, int frequency) {
    // Counted in 64 bits, and as 16-bit samples even for an 8-bit file, because that is how the
    // samples are held.
    const std::uint64_t sampleBytes = frames * static_cast<std::uint64_t>(channels) * sizeof(std::int16_t);
    if (sampleBytes > AudioClip::MAX_SAMPLE_BYTES)
        return "its " + std::to_string(frames) + " frames take " + std::to_string(sampleBytes) +
               " bytes as 16-bit samples, more than the " + std::to_string(AudioClip::MAX_SAMPLE_BYTES >> 20) +
               " MiB a sound may hold";
    // This divides by the frequency, so callers must have refused a rate below 1 first.
    const std::uint64_t mixBytes = AudioClip::MixBytes(frames, frequency);
    if (mixBytes > AudioClip::MAX_MIX_BYTES) {
        std::ostringstream seconds;
        // One decimal appears only when the length is not a whole number of seconds: 66150 frames
        // at 44100 Hz print as 1.5, 44100 frames as 1.
        seconds << std::fixed << std::setprecision(frames % static_cast<std::uint64_t>(frequency) ? 1 : 0)
                << static_cast<double>(frames) / frequency;
        return "it plays for " + seconds.str() + " s (" + std::to_string(frames) + " frames at " +
               std::to_string(frequency) + " Hz), which converted to 16-bit stereo at " +
               std::to_string(AudioClip::MIX_FREQUENCY) + " Hz to play takes " + std::to_string(mixBytes) +
               " bytes, more than the " + std::to_string(AudioClip::MAX_MIX_BYTES >> 20) + " MiB a sound may take";
    }
    return {};
}

std::vector<std::int16_t> ReadSamples(std::string_view data, const WavFormat& format) {
    const std::size_t bytesPerFrame = static_cast<std::size_t>(format.Channels * format.BitsPerSample / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames.
    const std::size_t frames = data.size() / bytesPerFrame;
    if (frames == 0) throw std::runtime_error("the WAV file holds no samples");
    // Checked before the vector is allocated, so an oversized file fails with a clear message
    // instead of a huge allocation.
    if (const std::string problem = SizeProblem(frames, format.Channels, format.Frequency); !problem.empty())
        throw std::runtime_error("the WAV file's sound is too long: " + problem);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format.Channels));
    // 16-bit samples are taken as stored. 8-bit ones are shifted to signed and scaled, so 0
    // becomes -32768, 128 becomes 0 and 255 becomes 32512.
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
    // The order of these checks matters: channels is a divisor in the pairing check and frequency
    // one in SizeProblem, so both must be known to be valid first.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("An audio clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency < 1 || frequency > MAX_FREQUENCY)
        throw std::invalid_argument("An audio clip plays at 1 to " + std::to_string(MAX_FREQUENCY) + " Hz, not " +
                                    std::to_string(frequency));
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("The samples of a two-channel audio clip come in pairs; got an odd count");
    if (const std::string problem = SizeProblem(Frames(), channels, frequency); !problem.empty())
        throw std::invalid_argument("An audio clip is too long: " + problem);
}

// Gives the bytes a sound takes once converted to the mix format, with a partial last frame
// rounded up by adding rate - 1. At 22050 Hz, 33075 frames split into 1 whole second and 11025
// left over, which gives one and a half times MIX_FREQUENCY frames. The frequency must be at least
// 1.
std::uint64_t AudioClip::MixBytes(std::uint64_t frames, int frequency) {
    const auto rate = static_cast<std::uint64_t>(frequency);
    // Whole seconds and the rest apart, so that no product overflows.
    const std::uint64_t mixFrames = frames / rate * MIX_FREQUENCY + ((frames % rate) * MIX_FREQUENCY + rate - 1) / rate;
    return mixFrames * MIX_CHANNELS * sizeof(std::int16_t);
}

std::unique_ptr<AudioClip> AudioClip::DecodeWav(std::string_view bytes, std::string name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a readable WAV file: it does not begin with a RIFF WAVE header");
    std::string_view formatChunk;
    std::string_view dataChunk;
    // Separate flags tell a missing chunk from an empty one: an empty data chunk passes here and
    // is reported by ReadSamples as holding no samples.
    bool hasFormat = false;
    bool hasData = false;
    // Up to 7 stray bytes at the end are ignored, as they can't hold a chunk header. Unknown
    // chunks are skipped, and if an id repeats, the last one counts.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadU32(bytes, at + 4);
        // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction can't wrap
        // around.
        if (size > bytes.size() - at - 8)
            throw std::runtime_error("not a readable WAV file: the \"" + std::string(id) + "\" chunk at byte " +
                                     std::to_string(at) + " runs past the end of the file");
        const std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt ") {
            formatChunk = body;
            hasFormat = true;
        } else if (id == "data") {
            dataChunk = body;
            hasData = true;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14. If the file ends without that padding byte, `at`
        // lands one past the end and the loop simply stops.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!hasFormat) throw std::runtime_error("not a readable WAV file: it has no \"fmt \" chunk");
    if (!hasData) throw std::runtime_error("not a readable WAV file: it has no \"data\" chunk");
    // Decoding waits until the walk is done, so the format and data chunks may come in either
    // order.
    const WavFormat format = ReadFormat(formatChunk);
    auto clip = std::make_unique<AudioClip>(ReadSamples(dataChunk, format), format.Channels, format.Frequency);
    clip->SetName(std::move(name));
    return clip;
}

}  // namespace Engine
