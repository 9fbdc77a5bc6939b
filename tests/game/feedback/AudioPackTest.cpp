/*
 * Checks AudioPack, a list of clips with a cursor, as read from JSON and WAV files that the
 * fixture writes into a temporary folder. Most tests call the pack directly: stepping moves its
 * cursor and returns the clip there, while a random draw leaves the cursor alone. The last test
 * also loads a scene with an AudioManager and lets it play the pack, reading order and times from
 * the silent backend.
 */
#include "game/feedback/AudioPack.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/content/ContentLibrary.h"
#include "game/feedback/AudioManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One second of silence at 1000 Hz, 16-bit mono.
std::string SecondOfSilence() {
    std::string wav = "RIFF";
    // Appends the lowest byte first, the order WAV requires, whatever the machine's own: 1000 in
    // two bytes becomes E8 03.
    const auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The size that follows "RIFF" counts everything after itself: 36 bytes of headers and 2000 of
    // samples.
    put(36 + 2000, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(1000, 4);
    // Bytes per second: 1000 samples of 2 bytes each. This, the size above and the data length
    // below all have to change if the rate or the sample width does.
    put(2000, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(2000, 4);
    return wav + std::string(2000, '\0');
}

// Packs read from content, as the scene's are, beside an audio manager on the silent backend.
class AudioPackTest : public ::testing::Test {
protected:
    AudioPackTest() {
        for (const char* name : {"One", "Two", "Three"})
            folder.Write(std::string("sounds/") + name + ".wav", SecondOfSilence());
        // The stored index of 2 and the default clip "Two" both differ from the first clip, so the
        // loading test can tell the three apart.
        folder.Write("assets/Pack.json", R"({"type": "AudioPack", "defaultAudioClip": "sounds/Two.wav",
            "audioClips": ["sounds/One.wav", "sounds/Two.wav", "sounds/Three.wav"], "selectedAudioClipIndex": 2})");
        folder.Write("assets/Empty.json", R"({"type": "AudioPack", "audioClips": []})");
        folder.Write("scenes/audio.json", R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager",
            "musicAudioSource": "Audio/Music", "sfxAudioSource": "Audio/Effects"}],
          "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
                       {"name": "Effects", "components": [{"type": "AudioSource"}]}]}]})");
        pack = content.LoadAsset<AudioPack>("assets/Pack.json");
    }
    std::string Name(const Engine::Ref<Engine::AudioClip>& clip) { return clip->GetName(); }

    Testing::TestWorld test;
    Testing::TemporaryFolder folder;
    // Built from the world and the folder, so it has to be declared after both.
    Engine::ContentLibrary content{test.World(), folder.Path()};
    Engine::Ref<AudioPack> pack;
};

TEST_F(AudioPackTest, LoadingPutsTheCursorOnTheFirstClip) {
    EXPECT_EQ(pack->SelectedAudioClipIndex(), 0);
    EXPECT_EQ(Name(pack->SelectedAudioClip()), "One");
    EXPECT_EQ(Name(pack->DefaultAudioClip()), "Two");
    EXPECT_EQ(pack->Clips().size(), 3u);
}

TEST_F(AudioPackTest, StepsRoundTheEndsWithLoopAndStopAtThemWithout) {
    struct Case {
        int From;
        bool Forward;
        bool Loop;
        const char* Clip;
    };
    for (const Case& c : {Case{2, true, true, "One"}, Case{0, false, true, "Three"}, Case{2, true, false, "Three"},
                          Case{0, false, false, "One"}, Case{1, true, false, "Three"}, Case{1, false, true, "One"}}) {
        // Reset returns the cursor to 0 and From steps without looping bring it to the start of
        // the case. From 2, one more step forward gives "One" with looping and stays on "Three"
        // without.
        pack->Reset();
        for (int i = 0; i < c.From; ++i) pack->Next(false);
        const auto clip = c.Forward ? pack->Next(c.Loop) : pack->Previous(c.Loop);
        EXPECT_EQ(Name(clip), c.Clip) << "from " << c.From << (c.Forward ? " next" : " previous")
                                      << (c.Loop ? " loop" : "");
        EXPECT_EQ(Name(pack->SelectedAudioClip()), c.Clip);
    }
}

TEST_F(AudioPackTest, ARandomClipLeavesTheCursorAndComesFromThePack) {
    std::set<std::string> drawn;
    // If the three clips are equally likely, the chance that 60 draws miss one of them is below
    // one in a billion.
    for (int i = 0; i < 60; ++i) drawn.insert(Name(pack->GetRandom()));
    EXPECT_EQ(drawn, (std::set<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(pack->SelectedAudioClipIndex(), 0);
}

TEST_F(AudioPackTest, AnEmptyPackIsAnErrorNamingItInsteadOfADivisionByZero) {
    const auto empty = content.LoadAsset<AudioPack>("assets/Empty.json");
    // Wrapping the calls in std::function lets four functions with different results share one
    // check.
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { empty->Next(true); }, [&] { empty->Previous(false); },
                                            [&] { empty->GetRandom(); }, [&] { empty->SelectedAudioClip(); }}) {
        try {
            call();
            FAIL() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find("'Empty' holds no clips"), std::string::npos) << error.what();
        }
    }
}

TEST_F(AudioPackTest, PlayingAPackStartsAfterTheCursorAndWaitsEachClipsLengthAndASecond) {
    content.LoadScene("scenes/audio.json");
    AudioManager::Instance()->PlayAudioPack(pack, AudioManager::AudioType::Music);
    auto& output = dynamic_cast<Engine::NullAudioBackend&>(Engine::AudioSystem::Find(test.World())->Backend());
    // The cursor is on "One" and playing steps first, so "Two" comes first. Each clip takes 1 s
    // and a 1 s pause, so starts are 2 s apart: 7 s hold four of them, and the fourth has gone
    // round the end.
    test.Frames(60 * 7);
    std::vector<std::string> clips;
    std::vector<double> times;
    for (const auto& played : output.Played()) {
        clips.emplace_back(played.Clip);
        times.push_back(played.RealTime);
    }
    ASSERT_EQ(clips, (std::vector<std::string>{"Two", "Three", "One", "Two"}));
    // The tolerance is a little more than one frame of 1/60 s.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.0, 0.02);
}

}  // namespace
