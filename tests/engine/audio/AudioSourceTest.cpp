/*
 * Drives an audio source through play, loop, one-shot, mute, disable and scene loading, and reads
 * the outcome from a null backend that records what it is asked to play. Two records matter:
 * Played grows with each start and keeps its entries, while PlayingCount tells how many voices
 * sound now. Time passes only when a test steps frames, so checks made without a step see the
 * immediate effect of a call. The fixture owns the clips and hands the source plain pointers to
 * them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A source on an object of a world with the platform systems, which play on the null backend.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        object = world.CreateObject("Speaker");
        source = object->AddComponent<Engine::AudioSource>();
    }
    // At 1000 Hz mono, a sample is a millisecond: 0.5 s makes 500 samples. It is static because
    // the member initializers below call it before the constructor's body runs.
    static std::unique_ptr<Engine::AudioClip> Clip(const char* name, float seconds) {
        auto clip = std::make_unique<Engine::AudioClip>(
            std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100), 1, 1000);
        clip->SetName(name);
        return clip;
    }
    Engine::NullAudioBackend& Output() {
        // Casting to a reference throws std::bad_cast if the world has some other backend, so a
        // wrong setup fails at once.
        return dynamic_cast<Engine::NullAudioBackend&>(Engine::AudioSystem::Find(world)->Backend());
    }
    // Counts 60 frames to a second. The added half rounds to the nearest frame, as the cast alone
    // would cut a product such as 8.9999 down to 8.
    void Seconds(float seconds) { test.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Must stay above world, which is bound to what it returns; members are initialized in the
    // order they are declared.
    Testing::TestWorld test;
    Engine::World& world = test.World();
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Engine::AudioSource> source;
    std::unique_ptr<Engine::AudioClip> tone = Clip("Tone", 0.5f);
    std::unique_ptr<Engine::AudioClip> click = Clip("Click", 0.1f);
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthOnRealTimeWhateverTheTimeScale) {
    source->SetClip(tone.get());
    source->SetVolume(0.6f);
    // With a scale of 0 scaled time stands still, so any progress seen below comes from real time.
    world.Time().SetTimeScale(0.0f);
    test.Frames(1);
    source->Play();
    ASSERT_EQ(Output().Played().size(), 1u);
    EXPECT_EQ(Output().Played()[0].Clip, "Tone");
    EXPECT_FLOAT_EQ(Output().Played()[0].Volume, 0.6f);
    EXPECT_FALSE(Output().Played()[0].Loop);
    Seconds(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // The tolerance is a little over one frame of 1/60 s.
    EXPECT_NEAR(source->Time(), 0.25f, 0.02f);
    // Brings the total to 33 frames, 0.55 s, past the clip's 0.5 s; a finished source reports time
    // 0 again.
    Seconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStoppedAndItsTimeStartsOverEachRound) {
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    Seconds(1.2f);
    EXPECT_TRUE(source->IsPlaying());
    // 1.2 s is two whole rounds of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(source->Time(), 0.2f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Output().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipWhileOneShotsPlayOverIt) {
    source->SetClip(tone.get());
    source->Play();
    source->PlayOneShot(*click, 0.3f);
    source->PlayOneShot(*click, 2.0f);  // clamped
    EXPECT_EQ(Output().PlayingCount(), 3);
    source->Play();
    // Still three: the new start replaces the clip's own voice and leaves both one-shots alone.
    // The log below has four entries because it counts starts.
    EXPECT_EQ(Output().PlayingCount(), 3);
    ASSERT_EQ(Output().Played().size(), 4u);
    EXPECT_FLOAT_EQ(Output().Played()[1].Volume, 0.3f);
    EXPECT_FLOAT_EQ(Output().Played()[2].Volume, 1.0f);
    Seconds(0.2f);
    // After 0.2 s both 0.1 s clicks have ended and the restarted tone goes on.
    EXPECT_EQ(Output().PlayingCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingUntilTheyEndAndStopSilencesThemWithTheClip) {
    source->PlayOneShot(*click);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot plays without a clip of the source's own";
    Seconds(0.15f);
    EXPECT_FALSE(source->IsPlaying()) << "the click is 0.1 s long";

    source->PlayOneShot(*click);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Output().PlayingCount(), 0);

    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*click);
    // The same clip as the loop, yet it gets a voice of its own, so three are playing.
    source->PlayOneShot(*tone);
    EXPECT_EQ(Output().PlayingCount(), 3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Output().PlayingCount(), 0);
    // Steps a frame to show that the source's update does not bring the stopped loop back.
    test.Frames(1);
    EXPECT_EQ(Output().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWhatPlaysWithoutStoppingItAndVolumeLeavesOneShotsAlone) {
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*click, 0.4f);
    // Relies on the null backend numbering voices from 1 in the order they start. No frame is
    // stepped in this test, so the short click stays alive throughout.
    const Engine::IAudioBackend::VoiceId loop = 1, shot = 2;
    source->SetMute(true);
    EXPECT_EQ(Output().VolumeOf(loop), 0.0f);
    EXPECT_EQ(Output().VolumeOf(shot), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(*click, 0.5f);
    // A one-shot started while muted does get a voice, at volume 0.
    EXPECT_EQ(Output().Played().back().Volume, 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Output().VolumeOf(loop), 1.0f);
    // The one-shot returns to the volume it was given, so that value has to outlast the mute.
    EXPECT_FLOAT_EQ(Output().VolumeOf(shot), 0.4f);
    source->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(Output().VolumeOf(loop), 0.2f);
    EXPECT_FLOAT_EQ(Output().VolumeOf(shot), 0.4f);
}

TEST_F(AudioSourceTest, ADisabledSourceFallsSilentPlaysNothingAndIsNotRestartedByEnabling) {
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_EQ(Output().PlayingCount(), 0);
    source->Play();
    source->PlayOneShot(*click);
    // Just the start from before disabling: neither call on the disabled source reached the
    // backend.
    EXPECT_EQ(Output().Played().size(), 1u);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_EQ(Output().Played().size(), 1u);  // playOnAwake is off
}

TEST_F(AudioSourceTest, ASourceSetToPlayOnAwakeStartsWhenItsSceneLoadsAndAgainWhenReEnabled) {
    object->SetActive(false);  // so the scene's source is the one found
    Testing::TemporaryFolder folder;
    // 200 bytes are 100 samples of 16 bits, which at 1000 Hz last the 0.1 s checked below.
    folder.Write("sounds/Hum.wav", Testing::WavFiles::Wav({.Rate = 1000}, std::string(200, '\x10')));
    folder.Write("scenes/room.json", R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "sounds/Hum.wav", "volume": 0.7, "loop": true, "playOnAwake": true}]}]})");
    Engine::ContentLibrary content(world, folder.Path());
    content.LoadScene("scenes/room.json");
    // No frame is stepped first: loading the scene is itself enough to start the sound.
    ASSERT_EQ(Output().Played().size(), 1u);
    EXPECT_EQ(Output().Played()[0].Clip, "Hum");
    EXPECT_FLOAT_EQ(Output().Played()[0].Volume, 0.7f);
    EXPECT_TRUE(Output().Played()[0].Loop);
    const auto radio = world.FindObjectOfType<Engine::AudioSource>();
    ASSERT_TRUE(radio);
    EXPECT_NEAR(radio->Clip()->Length(), 0.1f, 1e-6f);
    radio->SetEnabled(false);
    radio->SetEnabled(true);
    // Two starts but one voice: disabling ended the first and enabling began a second.
    EXPECT_EQ(Output().Played().size(), 2u);
    EXPECT_EQ(Output().PlayingCount(), 1);
}

// Content is held to a stricter rule than code: SetVolume clamps a value outside the range, while
// a scene file with one fails to load.
TEST_F(AudioSourceTest, AVolumeOutsideZeroToOneInContentIsRefusedNamingTheField) {
    Testing::TemporaryFolder folder;
    folder.Write("scenes/loud.json",
                 R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "volume": 3}]}]})");
    Engine::ContentLibrary content(world, folder.Path());
    try {
        content.LoadScene("scenes/loud.json");
        FAIL() << "loaded";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"volume\""), std::string::npos) << message;
        EXPECT_NE(message.find("between 0 and 1"), std::string::npos) << message;
    }
}

TEST_F(AudioSourceTest, AFreedClipFallsSilent) {
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    // The source still points at the clip and the loop would not end by itself, so only the
    // freeing can silence it. The source must notice at once; the backend's voice is checked a
    // frame later.
    tone.reset();
    EXPECT_FALSE(source->IsPlaying());
    test.Frames(1);
    EXPECT_EQ(Output().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNaNIsSilence) {
    // NaN needs its own case because comparisons with it are false, so an ordinary clamp would let
    // it through.
    for (const auto& [given, kept] :
         std::vector<std::pair<float, float>>{{-1.0f, 0.0f}, {1.5f, 1.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}}) {
        source->SetVolume(given);
        EXPECT_EQ(source->Volume(), kept) << given;
    }
}

TEST_F(AudioSourceTest, FramesAllocateNothingOnceSoundsPlayEvenWhileTheirVolumeChanges) {
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*click);
    // Lets the work of starting the sounds finish before counting begins.
    test.Frames(2);
    const long allocations = Testing::AllocationCounter::During([&] {
        // 120 frames are 2 s, four rounds of the loop, and the 0.1 s click ends within them, so a
        // loop starting over and a voice ending are counted too. The volume differs from one frame
        // to the next, running from 0 to 59/60 twice.
        for (int frame = 0; frame < 120; ++frame) {
            source->SetVolume(static_cast<float>(frame % 60) / 60.0f);
            world.Step(Testing::TestWorld::FRAME_TIME);
        }
    });
    EXPECT_EQ(allocations, 0);
    // Shows that the frames counted had a sound playing and not an idle source.
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
