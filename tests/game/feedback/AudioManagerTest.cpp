/*
 * Runs an AudioManager, loaded from scene JSON with a music and an effects source, against a
 * silent backend, and checks what reaches the backend, the two sources and the stored settings.
 * Start builds a world, loads the scene into it and fetches the manager and its sources again, so
 * a test that calls it works on new objects while the data folder carries the settings over. Time
 * moves only when a test runs frames, 60 to the second, which lets the tests for playback
 * intervals and cross-fades name exact moments. Fades are read from the source's volume and clip,
 * one-shots from the backend's list of played clips.
 */
#include "game/feedback/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Type = AudioManager::AudioType;

// The buffer is sized at 1000 samples a second, so 0.3 s gives about 300 samples. The extra one
// keeps the buffer from being empty even for a length of 0.
std::unique_ptr<Engine::AudioClip> MakeClip(const std::string& name, float seconds) {
    auto clip = std::make_unique<Engine::AudioClip>(
        std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000) + 1), 1, 1000);
    clip->SetName(name);
    return clip;
}

// An audio manager with its two channels, loaded from a scene as the game's is, in a world of its
// own on the silent backend that records what plays. Start again on the same data folder is a
// restart of the game.
class AudioManagerTest : public ::testing::Test {
protected:
    // The members' initializers have run by now, so both folders and both clips exist before the
    // first Start uses them.
    AudioManagerTest() { Start(); }

    // Both intervals default to 0, and their values are pasted into the scene text, so a test that
    // needs others calls Start again and gets a new world with them.
    void Start(float allInterval = 0.0f, float oneInterval = 0.0f) {
        // The old objects go in reverse order of their making: the library was built on the world,
        // so it is dropped before the world is replaced.
        manager = {};
        content.reset();
        test.reset();
        // The new world gets the same data path as the last one, which is how settings stored
        // before a restart are found after it.
        test.emplace(data.Path());
        scene.Write("scenes/audio.json", R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager",
            "musicAudioSource": "Audio/Music", "sfxAudioSource": "Audio/Effects",
            "allAudioMinTimeBetweenPlayback": )" +
                                             std::to_string(allInterval) + R"(,
            "oneAudioMinTimeBetweenPlayback": )" +
                                             std::to_string(oneInterval) + R"(}],
          "children": [{"name": "Music", "components": [{"type": "AudioSource", "volume": 0.8}]},
                       {"name": "Effects", "components": [{"type": "AudioSource", "volume": 0.6}]}]}]})");
        content.emplace(test->World(), scene.Path());
        content->LoadScene("scenes/audio.json");
        manager = AudioManager::Instance();
        music = manager->MusicAudioSource();
        sfx = manager->SfxAudioSource();
        // One frame passes before a test goes on, so real time stands at about 1/60 s, not at 0,
        // when its first line runs.
        test->Frames(1);
    }
    Engine::NullAudioBackend& Output() {
        // The cast is to a reference, so a backend of another type throws std::bad_cast here
        // instead of giving a null pointer.
        return dynamic_cast<Engine::NullAudioBackend&>(Engine::AudioSystem::Find(test->World())->Backend());
    }
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& played : Output().Played()) names.emplace_back(played.Clip);
        return names;
    }
    // The fallback of -1 tells a key that was never written from one stored as 0 or 1.
    int Stored(const char* key) { return test->World().Settings().GetInt(key, -1); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 0.05 s is 3 frames and 0.55 s is 33.
    void Seconds(double seconds) { test->Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // library goes before the world and the world before the folders it was given.
    Testing::TemporaryFolder data;
    Testing::TemporaryFolder scene;
    std::optional<Testing::TestWorld> test;
    std::optional<Engine::ContentLibrary> content;
    Engine::Ref<AudioManager> manager;
    Engine::Ref<Engine::AudioSource> music;
    Engine::Ref<Engine::AudioSource> sfx;
    // The fixture owns these clips, not the world or the library, so the same pointers can be used
    // after another Start.
    std::unique_ptr<Engine::AudioClip> a = MakeClip("A", 0.3f);
    std::unique_ptr<Engine::AudioClip> b = MakeClip("B", 0.3f);
};

// Stored falls back to -1, so a result of 0 proves that the start itself wrote the keys.
TEST_F(AudioManagerTest, AFreshStartWritesBothSwitchesAsZeroAndLeavesTheChannelsOn) {
    EXPECT_EQ(Stored("MusicMuted"), 0);
    EXPECT_EQ(Stored("SFXMuted"), 0);
    EXPECT_FALSE(music->Mute());
    EXPECT_FALSE(sfx->Mute());
}

TEST_F(AudioManagerTest, MutesAreStoredAndSurviveARestartOnTheSameDataFolder) {
    manager->MuteMusic();
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(sfx->Mute());
    EXPECT_EQ(Stored("MusicMuted"), 1);
    // Quit ends this world before Start discards it. The next world gets a new manager and new
    // sources, so only the data folder can tell it that the music was muted.
    test->World().Quit();

    Start();
    EXPECT_TRUE(manager->MusicMuted());
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(sfx->Mute());
    EXPECT_EQ(Stored("MusicMuted"), 1);
    // The second round swaps the two channels, which shows that clearing a stored mute survives a
    // restart as well as setting one.
    manager->UnMuteMusic();
    manager->MuteSFX();
    test->World().Quit();

    Start();
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(sfx->Mute());
    EXPECT_EQ(Stored("SFXMuted"), 1);
}

TEST_F(AudioManagerTest, ToggleTwiceReturnsToTheStartAndWritesTheKeyEachTime) {
    for (const auto [type, key] : {std::pair{Type::Music, "MusicMuted"}, std::pair{Type::SFX, "SFXMuted"}}) {
        Engine::AudioSource& source = type == Type::Music ? *music : *sfx;
        manager->ToggleMute(type);
        EXPECT_TRUE(source.Mute());
        EXPECT_EQ(Stored(key), 1);
        manager->ToggleMute(type);
        EXPECT_FALSE(source.Mute());
        EXPECT_EQ(Stored(key), 0);
    }
    // Neither channel: nothing changes.
    manager->ToggleMute(static_cast<Type>(7));
    EXPECT_FALSE(music->Mute());
    EXPECT_FALSE(sfx->Mute());
}

// SetSFXMuted changes only the stored flag. MuteSFX, used in the restart test, changes the flag
// and the source together.
TEST_F(AudioManagerTest, WritingTheFlagStoresItButLeavesTheSourceAlone) {
    manager->SetSFXMuted(true);
    EXPECT_EQ(Stored("SFXMuted"), 1);
    EXPECT_FALSE(sfx->Mute());
}

// The scene gives the effects source a volume of 0.6, which a one-shot without a volume takes
// over. A given volume replaces the source's: 0.25 on the music source of 0.8 arrives as 0.25, not
// as the product 0.2.
TEST_F(AudioManagerTest, AOneShotPlaysOnItsChannelAtTheSourcesVolumeOrTheOneGiven) {
    manager->PlayOneShotSFX(a.get());
    // The two calls share a frame, and a repeat of one clip within a frame is held back even with
    // both intervals at 0, so this one uses another clip.
    manager->PlayOneShot(b.get(), Type::Music, 0.25f);
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FLOAT_EQ(Output().Played()[0].Volume, 0.6f);
    EXPECT_FLOAT_EQ(Output().Played()[1].Volume, 0.25f);
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

// Muting doesn't skip the call: the clip still reaches the backend, at volume 0.
TEST_F(AudioManagerTest, AMutedChannelsOneShotsAreSilentButStillCount) {
    manager->MuteSFX();
    manager->PlayOneShotSFX(a.get());
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Output().Played()[0].Volume, 0.0f);
}

struct IntervalCase {
    const char* Name;
    // All becomes the least time between any two one-shots and One the least time between two of
    // the same clip, both in seconds.
    float All;
    float One;
    // The second clip (0: the first one again, 1: another), and when it is asked for after the first.
    bool SameClip;
    // Seconds between the two requests; 0 puts both in the same frame.
    double After;
    bool SecondPlays;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntervalCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.Name; }

// The fixture's constructor has already started a world with intervals of 0, so the test starts
// again with those of its case.
class AudioManagerIntervalTest : public AudioManagerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(AudioManagerIntervalTest, TheSecondOneShotPlaysOnlyOutsideBothIntervals) {
    const IntervalCase& c = GetParam();
    Start(c.All, c.One);
    Seconds(1.0);  // past the start-up, where the last playback counts as time 0
    manager->PlayOneShotSFX(a.get());
    if (c.After > 0) Seconds(c.After);
    // SameClip true asks for clip a again, false for clip b.
    manager->PlayOneShotSFX(c.SameClip ? a.get() : b.get());
    EXPECT_EQ(Output().Played().size(), c.SecondPlays ? 2u : 1u);
}

// The any-clip limit lets a one-shot through when exactly the interval has passed: 0.1 s is 6
// frames and plays, 0.05 s is 3 and doesn't. The last two cases set both intervals to 0 and stay
// in one frame, where the same clip is still held back but another one plays.
INSTANTIATE_TEST_SUITE_P(Intervals, AudioManagerIntervalTest,
                         ::testing::Values(IntervalCase{"AnyTwoTooClose", 0.1f, 0.0f, false, 0.05, false},
                                           IntervalCase{"AnyTwoFarEnough", 0.1f, 0.0f, false, 0.1, true},
                                           IntervalCase{"SameClipTooSoon", 0.0f, 0.5f, true, 0.2, false},
                                           IntervalCase{"SameClipLater", 0.0f, 0.5f, true, 0.55, true},
                                           IntervalCase{"OtherClipMeanwhile", 0.0f, 0.5f, false, 0.2, true},
                                           IntervalCase{"SameClipInOneFrame", 0.0f, 0.0f, true, 0.0, false},
                                           IntervalCase{"OtherClipInOneFrame", 0.0f, 0.0f, false, 0.0, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(AudioManagerTest, IntervalsCountRealTimeSoAStoppedGameClockHoldsNothingBack) {
    Start(0.0f, 0.5f);
    // This has to follow Start, which makes a new world with its own clock. With the game clock
    // stopped, only real time can carry the second call past the 0.5 s interval.
    test->World().Time().SetTimeScale(0.0f);
    manager->PlayOneShotSFX(a.get());
    Seconds(0.6);
    manager->PlayOneShotSFX(a.get());
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"A", "A"}));
}

// No playback yet counts as one at time 0. After Start's single frame real time is about 0.02 s,
// well inside the 0.5 s, so even the first clip is refused.
TEST_F(AudioManagerTest, TheFirstOneShotsWithinTheAnyIntervalOfStartUpAreHeldBack) {
    Start(0.5f, 0.0f);
    manager->PlayOneShotSFX(a.get());
    EXPECT_TRUE(PlayedClips().empty());
}

// Both calls fall in one frame, far inside the 5 s interval, so the second can play only because
// disabling made the manager forget the clip.
TEST_F(AudioManagerTest, ADisabledManagerLetsGoOfTheClipsItHeldBack) {
    Start(0.0f, 5.0f);
    manager->PlayOneShotSFX(a.get());
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    manager->PlayOneShotSFX(a.get());
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"A", "A"}));
}

// The scene sets the music source but leaves out the effects source, and the load itself has to
// fail, before anything is played.
TEST_F(AudioManagerTest, ASceneWithoutAChannelIsRefusedNamingIt) {
    scene.Write("scenes/deaf.json", R"({"objects": [{"name": "Audio", "components": [
        {"type": "AudioManager", "musicAudioSource": "Audio"}, {"type": "AudioSource"}]}]})");
    try {
        content->LoadScene("scenes/deaf.json");
        FAIL() << "loaded";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("component AudioManager: field \"sfxAudioSource\": not set"), std::string::npos)
            << message;
    }
}

// The source was there when the scene loaded, so the check at loading has passed. It is the later
// use that has to throw.
TEST_F(AudioManagerTest, AChannelSourceDestroyedLaterIsAnErrorNamingTheField) {
    test->World().Destroy(sfx->GetSceneObjectRef());
    test->Frames(1);
    try {
        manager->PlayOneShotSFX(a.get());
        FAIL() << "played";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("sfxAudioSource"), std::string::npos) << error.what();
    }
}

// The volume a fade gives the source each frame, sampled at the given seconds of real time.
std::vector<float> VolumesAt(Testing::TestWorld& test, Engine::AudioSource& source,
                             const std::vector<double>& seconds) {
    std::vector<float> volumes;
    // Frames are counted from the call, so the times have to ascend and each is measured from
    // there: 0.25 and 0.5 run 15 frames and then 15 more, while 0.0 samples without running any.
    int frame = 0;
    for (double at : seconds) {
        for (const int until = static_cast<int>(at * 60.0 + 0.5); frame < until; ++frame) test.Frames(1);
        volumes.push_back(source.Volume());
    }
    return volumes;
}

TEST_F(AudioManagerTest, FadingASilentSourceInStartsTheClipAtNothingAndReachesTheVolumeInHalfTheTime) {
    music->SetVolume(1.0f);
    // Of the 2 s, one is for fading out and one for fading in. Nothing plays yet, so the first
    // half is skipped and the volume rises from 0 to 1 in one second.
    manager->PlayFading(music, 2.0f, a.get(), 0.0f, 1.0f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip().Get(), a.get());
    EXPECT_EQ(music->Volume(), 0.0f);
    // The last sample is taken at frame 63, three past the end of the fade, where the volume has
    // to be exactly the target.
    const std::vector<float> volumes = VolumesAt(*test, *music, {0.25, 0.5, 0.75, 1.05});
    EXPECT_NEAR(volumes[0], 0.25f, 0.02f);
    EXPECT_NEAR(volumes[1], 0.5f, 0.02f);
    EXPECT_NEAR(volumes[2], 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(volumes[3], 1.0f);
    EXPECT_FALSE(manager->IsFading());
}

TEST_F(AudioManagerTest, FadingAPlayingSourceToHalfStartsItsFadeOutHalfWayThenFadesTheNewClipIn) {
    std::unique_ptr<Engine::AudioClip> longer = MakeClip("Long", 10.0f);
    music->SetClip(longer.get());
    music->SetLoop(true);
    music->SetVolume(1.0f);
    music->Play();
    manager->PlayFading(music, 2.0f, a.get(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f) << "the fade-out begins at 0.5 s of its 1 s";
    // The fade-out goes from 1 to 0 in 1 s and has been entered at 0.5 s. After another 0.25 s it
    // stands at 0.75 s, volume 0.25, and after 0.45 s at 0.95 s, volume 0.05.
    const std::vector<float> out = VolumesAt(*test, *music, {0.25, 0.45});
    EXPECT_NEAR(out[0], 0.25f, 0.02f);
    EXPECT_NEAR(out[1], 0.05f, 0.02f);
    EXPECT_EQ(music->Clip().Get(), longer.get());
    // About 0.5 s after it began the new clip starts silent and rises to 0.5 over a second.
    test->Frames(6);
    EXPECT_EQ(music->Clip().Get(), a.get());
    // Counting starts anew here, 33 frames after PlayFading and so about 3 into the new clip's
    // fade. The first sample is therefore just above 0, and the wider tolerance of the second
    // allows for those frames.
    const std::vector<float> in = VolumesAt(*test, *music, {0.0, 0.5, 1.05});
    EXPECT_LT(in[0], 0.05f);
    EXPECT_NEAR(in[1], 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(in[2], 0.5f);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Long", "A"}));
}

TEST_F(AudioManagerTest, TheDelayWaitsBetweenTheFadesOnRealTime) {
    std::unique_ptr<Engine::AudioClip> longer = MakeClip("Long", 10.0f);
    music->SetClip(longer.get());
    music->SetLoop(true);
    music->Play();
    test->World().Time().SetTimeScale(0.0f);
    // The 0.2 s split into 0.1 s out and 0.1 s in, with a delay of 1 s between. The clip therefore
    // changes no later than about 1.1 s: at 0.9 s the old one is still set, at 1.3 s the new one.
    manager->PlayFading(music, 0.2f, a.get(), 1.0f, 1.0f);
    Seconds(0.9);
    EXPECT_EQ(music->Clip().Get(), longer.get());
    Seconds(0.4);
    EXPECT_EQ(music->Clip().Get(), a.get());
}

TEST_F(AudioManagerTest, ANewFadeStopsTheRunningOneWhereItStandsAndTakesThatVolumeAsItsTarget) {
    manager->PlayFading(Type::Music, 2.0f, a.get());  // to the source's 0.8
    Seconds(0.5);
    const float reached = music->Volume();
    // Half of the one-second fade-in towards 0.8 gives 0.4.
    EXPECT_NEAR(reached, 0.4f, 0.03f);
    manager->PlayFading(Type::Music, 0.0f, b.get());
    // With no time to fade, the new clip goes straight to the volume the first fade had reached.
    test->Frames(2);
    EXPECT_EQ(music->Clip().Get(), b.get());
    EXPECT_FLOAT_EQ(music->Volume(), reached);
    // The first fade would have reached 0.8 within this second, so an unchanged volume proves that
    // it was stopped.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(music->Volume(), reached) << "the first fade no longer runs";
}

TEST_F(AudioManagerTest, FramesOfACrossFadeAllocateNothing) {
    std::unique_ptr<Engine::AudioClip> longer = MakeClip("Long", 10.0f);
    music->SetClip(longer.get());
    music->SetLoop(true);
    music->Play();
    manager->PlayFading(music, 2.0f, a.get(), 0.0f, 1.0f);  // a second out, a second in
    test->Frames(1);
    // Counted from PlayFading, the fade-out's 60 frames are measured from frame 2 to 51. The next
    // 15 pass the change of clip uncounted, and the second measurement ends at frame 106 of 120.
    const long fadingOut = Testing::AllocationCounter::During([&] { test->Frames(50); });
    test->Frames(15);  // the clip changes here, which may allocate
    EXPECT_EQ(music->Clip().Get(), a.get());
    const long fadingIn = Testing::AllocationCounter::During([&] { test->Frames(40); });
    EXPECT_EQ(fadingOut, 0);
    EXPECT_EQ(fadingIn, 0);
    // Still fading here means that the second measurement lay wholly inside the fade and didn't
    // count idle frames.
    EXPECT_TRUE(manager->IsFading());
}

}  // namespace
