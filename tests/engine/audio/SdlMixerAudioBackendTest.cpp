#include "engine/audio/AudioClip.h"
#include "engine/audio/backends/SdlMixerAudioBackend.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variable, const std::string& value) : name(variable) {
        if (const char* old = std::getenv(variable)) previous = old;
        setenv(variable, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a pointer, so the name must outlive this object; the tests pass string literals.
    const char* name;
    std::optional<std::string> previous;
};

TEST(SdlMixerAudioBackendTest, SDLsDummyDriverAndAnUnknownOneAreNoDevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        ScopedEnvironment environment("SDL_AUDIODRIVER", driver);
        Engine::Time clock;
        EXPECT_THROW(Engine::SdlMixerAudioBackend::Open(clock), std::runtime_error) << driver;
    }
}

// SDL's disk driver writes the mix to a file in the device's format. Without a delay between
// its writes it mixes as fast as it can, so a clip ends as soon as it is mixed, and a test waits
// for that rather than for the clip's length in real time.
class DiskMix {
public:
    DiskMix()
        : driver("SDL_AUDIODRIVER", "disk"),
          output("SDL_DISKAUDIOFILE", File().string()),
          delay("SDL_DISKAUDIODELAY", "0") {}

    Engine::SdlMixerAudioBackend& Backend() { return *backend; }
    // Mixes until the voice ends.
    void WaitForTheEnd(Engine::IAudioBackend::VoiceId voice) {
        while (backend->IsPlaying(voice)) std::this_thread::yield();
        backend->Update();
    }
    // Closes the device and reads what it wrote: 16-bit samples, two to a frame.
    std::vector<std::int16_t> Samples() {
        backend.reset();
        std::ifstream in(File(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return samples;
    }
    static long Loud(const std::vector<std::int16_t>& samples) {
        return std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 4000; });
    }

private:
    std::filesystem::path File() const { return folder.Path() / "mix.raw"; }

    Testing::TemporaryFolder folder;
    ScopedEnvironment driver;
    ScopedEnvironment output;
    ScopedEnvironment delay;
    Engine::Time clock;
    std::unique_ptr<Engine::SdlMixerAudioBackend> backend = Engine::SdlMixerAudioBackend::Open(clock);
};

TEST(SdlMixerAudioBackendTest, ThePlayedClipIsInTheMixTheDiskDriverWrites) {
    DiskMix mix;
    std::vector<std::int16_t> square(22050 / 5);
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 8000 : -8000;
    const Engine::AudioClip clip(std::move(square), 1, 22050);
    const auto voice = mix.Backend().Play(clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mix.Backend().IsPlaying(voice));
    mix.WaitForTheEnd(voice);
    EXPECT_FALSE(mix.Backend().IsPlaying(voice));
    const std::vector<std::int16_t> samples = mix.Samples();
    ASSERT_GE(samples.size(), 2u * 44100 / 5) << "less than the clip's 0.2 s was written";
    // Both channels of about 0.2 s of the square wave.
    EXPECT_GT(DiskMix::Loud(samples), 2 * 44100 / 5 * 8 / 10);
}

// A steady tone at any rate and in either layout comes out for its whole length in the mix
// format, and the backend holds exactly the clip's size in that format for it, however far the
// rate is from the device's.
struct Conversion {
    int Frequency;
    int Channels;
};

class SdlMixerAudioBackendConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(SdlMixerAudioBackendConversionTest, AClipLastsItsLengthAndTakesItsMixSize) {
    const auto [frequency, channels] = GetParam();
    // Half a second, or whole frames for rates too low to have one in that time.
    const std::size_t frames = std::max(2, frequency / 2);
    const Engine::AudioClip clip(std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), 8000), channels,
                                 frequency);
    DiskMix mix;
    const auto voice = mix.Backend().Play(clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mix.Backend().ConvertedBytes(), clip.MixBytes());
    mix.WaitForTheEnd(voice);
    // Both channels for the clip's length, but for the resampler's soft edges at either end.
    const double expected = 2.0 * clip.Length() * 44100;
    EXPECT_NEAR(static_cast<double>(DiskMix::Loud(mix.Samples())), expected, expected / 200 + 100);
}

INSTANTIATE_TEST_SUITE_P(Rates, SdlMixerAudioBackendConversionTest,
                         ::testing::Values(Conversion{1, 1}, Conversion{2, 2}, Conversion{10, 1}, Conversion{100, 2},
                                           Conversion{999, 1}, Conversion{1000, 2}, Conversion{4000, 1},
                                           Conversion{22050, 1}, Conversion{22050, 2}, Conversion{44100, 2},
                                           Conversion{48000, 1}, Conversion{192000, 2}),
                         [](const auto& test) {
                             return std::to_string(test.param.Frequency) +
                                    (test.param.Channels == 1 ? "HzMono" : "HzStereo");
                         });

// The largest clip at the lowest rate: 380 s at 1 Hz, 67 MB in the mix format. The backend holds
// that and no more, and lets go of it with the clip.
TEST(SdlMixerAudioBackendTest, TheLongestClipAtOneHertzTakesItsMixSizeUntilItIsFreed) {
    DiskMix mix;
    auto clip = std::make_unique<Engine::AudioClip>(std::vector<std::int16_t>(380, 8000), 1, 1);
    const auto voice = mix.Backend().Play(*clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mix.Backend().ConvertedBytes(), 380u * 44100 * 4);
    EXPECT_LE(mix.Backend().ConvertedBytes(), Engine::AudioClip::MAX_MIX_BYTES);
    clip.reset();
    mix.Backend().Update();
    EXPECT_FALSE(mix.Backend().IsPlaying(voice));
    EXPECT_EQ(mix.Backend().ConvertedBytes(), 0u);
}

}  // namespace
