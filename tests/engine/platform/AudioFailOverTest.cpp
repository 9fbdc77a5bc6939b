/*
 * Checks that a world installed through PlatformSystems still gets a working audio system when no
 * sound device can be opened. The fixture points SDL_AUDIODRIVER at the driver named by the test
 * parameter before each case and puts the old value back afterwards. The case then installs the
 * systems, reads the log and plays a clip on the silent backend.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/core/LogLevel.h"
#include "engine/platform/PlatformSystems.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Testing::TestWorld;

class AudioFailOverTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may not survive the
        // setenv that follows. An empty optional means the variable was unset, which TearDown
        // restores with unsetenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
    }
    void TearDown() override {
        if (previous)
            setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> previous;
};

// No device: the world plays on the null backend, said once, and its sources still keep time.
TEST_P(AudioFailOverTest, AWorldAskingForADeviceThatIsNotThereGoesSilentWithOneWarning) {
    TestWorld test(TestWorld::Systems::None);
    Engine::World& world = test.World();
    Engine::PlatformSystems::Options options;
    options.AudioDevice = true;
    const Engine::PlatformSystems::Installed installed = Engine::PlatformSystems::Install(world, options);
    ASSERT_NE(installed.SilentAudio, nullptr);
    EXPECT_EQ(&installed.Audio.Backend(), installed.SilentAudio);
    EXPECT_EQ(Engine::AudioSystem::Find(world), &installed.Audio);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "No sound: "));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "the game plays on silently"));
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);

    // The clip has to outlast the three frames run below, or IsPlaying would be false by then.
    const Engine::AudioClip clip(std::vector<std::int16_t>(100), 1, 1000);
    const auto source = world.CreateObject("Speaker")->AddComponent<Engine::AudioSource>();
    source->PlayOneShot(clip);
    test.Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(installed.SilentAudio->Played().size(), 1u);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the dashes of
// "no-such-driver" rule out using the parameter itself.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioFailOverTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const auto& test) { return std::string(test.param[0] == 'd' ? "Dummy" : "Unknown"); });

// A plain TEST does not run the fixture, so the driver variable keeps whatever value the process
// has.
TEST(AudioFailOverTest, AWorldThatAsksForNoDeviceIsSilentWithoutAWord) {
    TestWorld test(TestWorld::Systems::None);
    const Engine::PlatformSystems::Installed installed = Engine::PlatformSystems::Install(test.World());
    EXPECT_NE(installed.SilentAudio, nullptr);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
