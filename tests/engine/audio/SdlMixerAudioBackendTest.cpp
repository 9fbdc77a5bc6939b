/*
 * Runs the SDL mixer backend against drivers that need no sound card, picked through environment
 * variables set before Open is called. One test expects Open to throw where there is no real
 * device. The other plays a square wave in real time through the disk driver, closes the backend
 * and counts the loud samples in the file it wrote.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/backends/SdlMixerAudioBackend.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name(name) {
        // The old value is copied before setenv, which may overwrite the storage getenv points to.
        // An empty optional means the variable was not set, so the destructor removes it instead
        // of leaving it empty.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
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

// SDL's disk driver writes the mix to a file in the device's format, in real time: a clip played
// is there as samples, converted to 16-bit stereo at 44100 Hz.
TEST(SdlMixerAudioBackendTest, ThePlayedClipIsInTheMixTheDiskDriverWrites) {
    Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "mix.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
    Engine::Time clock;
    {
        // The inner block destroys the backend before the file is read, so the output is finished
        // by then.
        const auto backend = Engine::SdlMixerAudioBackend::Open(clock);
        std::vector<std::int16_t> square(22050 / 5);
        // The sign flips every 50 samples, giving a 220.5 Hz wave. Its level of 8000 stays well
        // clear of the 4000 threshold used below.
        for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 8000 : -8000;
        const Engine::AudioClip clip(std::move(square), 1, 22050);
        const auto voice = backend->Play(clip, 1.0f, false);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend->IsPlaying(voice));
        // Twice the clip's 0.2 s, since this driver runs on the real clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        backend->Update();
        EXPECT_FALSE(backend->IsPlaying(voice));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Four bytes are one stereo frame of 16-bit samples, so 0.2 s is 8820 frames or 35280 bytes.
    ASSERT_GE(bytes.size(), 4u * 44100 / 5) << "less than the clip's 0.2 s was written";
    int loud = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        // Low byte first. Going through unsigned char stops a byte of 0x80 or more from being
        // sign-extended over the other half.
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
        if (std::abs(sample) > 4000) ++loud;
    }
    // Both channels of about 0.2 s of the square wave.
    EXPECT_GT(loud, 2 * 44100 / 5 * 8 / 10);
}

}  // namespace
