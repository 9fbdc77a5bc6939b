#include "InProcessGame.h"
#include "app/GameSession.h"

#include "ArcheryRunnerTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/audio/backends/SdlMixerAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/AudioMuteToggle.h"
#include "game/level/LevelManager.h"
#include "game/ui/AudioIcon.h"
#include "support/TestWorld.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The game's own scene with its sounds, in this process on the silent backend that records what
// played, and as the built game playing into SDL's disk driver.
namespace {

class ArcheryAudioTest : public InProcessGame {
protected:
    Engine::NullAudioBackend& Output() {
        return dynamic_cast<Engine::NullAudioBackend&>(Engine::AudioSystem::Find(session->World())->Backend());
    }
    // When each clip first played, in seconds of real time; none for a clip that did not.
    std::optional<double> FirstPlayed(const std::string& clip) {
        for (const auto& played : Output().Played())
            if (played.Clip == clip) return played.RealTime;
        return std::nullopt;
    }
    // The start panel's switch ("Music Toggle", "Sound Toggle").
    Engine::SceneObject& Toggle(const char* name) {
        for (Engine::Scene* scene : session->World().LoadedScenes())
            for (Engine::SceneObject* root : scene->Roots())
                if (root->GetName() == "Canvas")
                    if (Engine::Transform* found = root->GetTransform().Find(std::string("Start/") + name))
                        return found->GetSceneObject();
        throw std::runtime_error(std::string("the scene has no Canvas/Start/") + name);
    }
    static std::string Label(Engine::SceneObject& toggle) {
        return toggle.GetComponentInChildren<Engine::Text>()->GetText();
    }
    // Whether the switch's icon is struck through.
    static bool Struck(Engine::SceneObject& toggle) { return toggle.GetComponentInChildren<AudioIcon>()->Muted(); }
    static void Click(Engine::SceneObject& toggle) { toggle.GetComponent<Engine::Button>()->OnClick.Raise(); }
    bool Won() { return LevelManager::Instance()->LevelState() == LevelManager::LevelStateType::Won; }
};

TEST_F(ArcheryAudioTest, ALevelWonSoundsTheMusicTheTapTheShotTheHitTheObstacleAndTheWin) {
    Start(AutoplayMode::Play, 1);
    ASSERT_FALSE(Output().Played().empty());
    EXPECT_EQ(Output().Played()[0].Clip, "MusicLoop");
    EXPECT_TRUE(Output().Played()[0].Loop);
    EXPECT_FLOAT_EQ(Output().Played()[0].Volume, 0.45f);
    ASSERT_TRUE(PlayUntil([&] { return Won(); }));
    // A condition that stays false makes PlayUntil run to its limit, so its result is not checked.
    PlayUntil([] { return false; }, 30);  // the win panel opens over a few frames

    const auto tap = FirstPlayed("ButtonToggle");
    const auto shot = FirstPlayed("BowRelease");
    const auto hit = FirstPlayed("ArrowHit");
    const auto open = FirstPlayed("ObstacleOpen");
    const auto win = FirstPlayed("Win");
    // This has to be an ASSERT, because the comparisons below dereference the optionals.
    ASSERT_TRUE(tap && shot && hit && open && win);
    EXPECT_LT(*tap, *shot);
    EXPECT_LT(*shot, *hit);
    // The two times may differ only by rounding, so an obstacle that sounds one frame late fails
    // here.
    EXPECT_DOUBLE_EQ(*hit, *open) << "the button and its obstacle answer the same hit";
    EXPECT_LT(*open, *win);
    EXPECT_FALSE(FirstPlayed("Lose"));
    // The music is left out because it plays at its own volume, 0.45.
    for (const auto& played : Output().Played())
        if (played.Clip != "MusicLoop") EXPECT_FLOAT_EQ(played.Volume, 0.9f) << played.Clip;
    session->Finish();
}

TEST_F(ArcheryAudioTest, ALevelLostSoundsTheLoseJingleAndNoShot) {
    Start(AutoplayMode::Idle, 2);
    ASSERT_TRUE(
        PlayUntil([&] { return LevelManager::Instance()->LevelState() == LevelManager::LevelStateType::Lost; }));
    PlayUntil([] { return false; }, 30);
    EXPECT_TRUE(FirstPlayed("Lose"));
    EXPECT_FALSE(FirstPlayed("Win"));
    EXPECT_FALSE(FirstPlayed("BowRelease"));
    session->Finish();
}

// The autopilot times its run past the balls; the novice (seed 1) is caught by one on level 25.
TEST_F(ArcheryAudioTest, ThePlayerKnockedDownByABallSoundsIt) {
    Start(AutoplayMode::Novice, 25);
    ASSERT_TRUE(PlayUntil([&] { return FirstPlayed("KnockDown").has_value(); }));
    EXPECT_TRUE(FirstPlayed("BowRelease"));
    session->Finish();
}

TEST_F(ArcheryAudioTest, TheStartPanelsSwitchesMuteTheirChannelAndAreKeptForTheNextLaunch) {
    Start(AutoplayMode::Off, 1);
    Engine::SceneObject* music = &Toggle("Music Toggle");
    Engine::SceneObject* sound = &Toggle("Sound Toggle");
    EXPECT_EQ(Label(*music), "Music: On");
    EXPECT_EQ(Label(*sound), "Sound: On");
    EXPECT_FALSE(Struck(*music));
    Click(*music);
    EXPECT_EQ(Label(*music), "Music: Off");
    EXPECT_TRUE(Struck(*music));
    EXPECT_FALSE(Struck(*sound));
    EXPECT_TRUE(AudioManager::Instance()->MusicAudioSource()->Mute());
    EXPECT_EQ(Output().Played().back().Clip, "ButtonToggle");
    EXPECT_FLOAT_EQ(Output().Played().back().Volume, 0.9f);
    PlayUntil([] { return false; }, 10);
    Click(*sound);
    EXPECT_EQ(Label(*sound), "Sound: Off");
    EXPECT_EQ(Output().Played().back().Volume, 0.0f) << "the click of a muted channel is silent";
    session->Finish();

    Start(AutoplayMode::Off, 1);
    music = &Toggle("Music Toggle");
    sound = &Toggle("Sound Toggle");
    EXPECT_EQ(Label(*music), "Music: Off");
    EXPECT_EQ(Label(*sound), "Sound: Off");
    EXPECT_TRUE(Struck(*music) && Struck(*sound)) << "struck through from the stored state at the launch";
    EXPECT_TRUE(AudioManager::Instance()->MusicAudioSource()->Mute());
    EXPECT_TRUE(AudioManager::Instance()->SfxAudioSource()->Mute());
    EXPECT_EQ(Output().Played()[0].Volume, 0.0f) << "the music starts muted";
    EXPECT_EQ(session->World().Settings().GetInt("MusicMuted"), 1);
    EXPECT_EQ(session->World().Settings().GetInt("SFXMuted"), 1);
    Click(*music);
    Click(*sound);
    EXPECT_EQ(Label(*music), "Music: On");
    EXPECT_EQ(Label(*sound), "Sound: On");
    EXPECT_FALSE(Struck(*music) || Struck(*sound));
    EXPECT_GT(Output().VolumeOf(1), 0.0f) << "the music is heard again";
    session->Finish();
}

// The mix SDL's disk driver wrote: 16-bit little-endian stereo at 44100 Hz, from when the device
// opened. The root mean square of both channels over seconds from..to.
double Loudness(const std::string& mix, double from, double to) {
    const auto& format = Engine::SdlMixerAudioBackend::FORMAT;
    // Two bytes per sample: 4 bytes for a stereo frame.
    const auto frameBytes = static_cast<std::size_t>(2 * format.Channels);
    // The time is cut to a whole frame before it is multiplied by the frame size, so reading
    // starts on the low byte of a sample; 0.5 seconds at 44100 Hz is frame 22050, byte 88200. A
    // negative start is raised to 0, as it could not be converted to an unsigned size.
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * format.Frequency) * frameBytes;
    const auto last = std::min(mix.size(), static_cast<std::size_t>(to * format.Frequency) * frameBytes);
    double sum = 0.0;
    std::size_t count = 0;
    // Requiring at + 1 below the end keeps both bytes of a sample inside the window and drops an
    // odd last byte.
    for (std::size_t at = first; at + 1 < last; at += 2, ++count) {
        // Going through unsigned char stops a low byte of 0x80 or more from spreading its sign
        // into the high byte. The bytes 0x00, 0x80 combine to 0x8000, which reads as -32768.
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(mix[at]) |
                                                      (static_cast<unsigned char>(mix[at + 1]) << 8));
        sum += static_cast<double>(sample) * sample;
    }
    // Samples of 300 and -400 give the root of 125000, about 354. An empty window gives 0, the
    // same as silence, so callers must first make sure that the mix is long enough.
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// Seconds into the mix of its first sample louder than the threshold, or a negative value where none is.
double FirstSoundAt(const std::string& mix, int threshold) {
    const auto& format = Engine::SdlMixerAudioBackend::FORMAT;
    const auto frameBytes = static_cast<std::size_t>(2 * format.Channels);
    for (std::size_t at = 0; at + 1 < mix.size(); at += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(mix[at]) |
                                                      (static_cast<unsigned char>(mix[at + 1]) << 8));
        if (std::abs(static_cast<int>(sample)) > threshold)
            return static_cast<double>(at / frameBytes) / format.Frequency;
    }
    return -1.0;
}

class ArcheryRunnerAudioTest : public ArcheryRunnerTest {
protected:
    // A copy of the game's content whose music is the given WAV file.
    std::filesystem::path ContentWithMusic(const std::string& wav) {
        const std::filesystem::path content = scratch.Path() / "content";
        std::filesystem::copy(ARCHERY_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        WriteFile(content / "sounds/MusicLoop.wav", wav);
        return content;
    }
};

TEST_F(ArcheryRunnerAudioTest, ADriverWithoutADeviceLeavesTheGameSilentWithOneLineOfWarning) {
    const auto result = Run({"--headless", "--frames", "30", "--data-dir", DataDir().string()},
                            {"SDL_AUDIODRIVER=dummy"}, Testing::ChildProcess::Limits{});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Err,
              "warning: No sound: SDL's dummy audio driver has no device to play on; the game plays on silently\n");
}

// Valid WAV files at low rates whose size in the mix format is far beyond its bound: 1 Hz with
// 5000 frames (10 044 bytes, 882 MB in the mix) crashed in SDL's conversion, 1 Hz with 15000
// frames took 2 GB. On SDL_mixer through the disk driver and on the silent output alike, the
// game refuses the music at once, naming the file and the bound.
TEST_F(ArcheryRunnerAudioTest, AMusicTooLongForTheMixIsTheSameClearErrorOnEitherOutput) {
    for (const std::uint32_t frames : {5000u, 15000u}) {
        const std::filesystem::path content =
            ContentWithMusic(Testing::WavFiles::Wav({.Rate = 1}, std::string(frames * 2, '\0')));
        std::vector<std::string> errors;
        for (const std::vector<std::string>& environment :
             {std::vector<std::string>{"SDL_AUDIODRIVER=disk",
                                       "SDL_DISKAUDIOFILE=" + (scratch.Path() / "mix.raw").string()},
              std::vector<std::string>{}}) {
            const auto result =
                Run({"--headless", "--frames", "120", "--content", content.string(), "--data-dir", DataDir().string()},
                    environment, Testing::ChildProcess::Limits{});
            ASSERT_TRUE(result.Exited(1)) << frames << " frames: " << result.Describe() << "\n" << result.Err;
            for (const std::string& part :
                 {std::string("sounds/MusicLoop.wav"),
                  "it plays for " + std::to_string(frames) + " s (" + std::to_string(frames) + " frames at 1 Hz)",
                  std::string("more than the 64 MiB a sound may take")})
                EXPECT_NE(result.Err.find(part), std::string::npos) << "missing \"" << part << "\" in " << result.Err;
            errors.push_back(result.Err);
        }
        EXPECT_EQ(errors[0], errors[1]) << "the device and the silent output refuse alike";
        std::filesystem::remove_all(content);
    }
}

// A low-rate music within the bound, 50 s at 2 Hz, is converted and heard.
TEST_F(ArcheryRunnerAudioTest, ALowRateMusicWithinTheBoundIsHeard) {
    const std::filesystem::path content = ContentWithMusic(
        Testing::WavFiles::Wav({.Rate = 2}, Testing::WavFiles::Samples16(std::vector<std::int16_t>(100, 8000))));
    const std::filesystem::path mixFile = scratch.Path() / "mix.raw";
    const auto result =
        Run({"--headless", "--frames", "30", "--content", content.string(), "--data-dir", DataDir().string()},
            {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + mixFile.string()}, Testing::ChildProcess::Limits{});
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Err, "");
    const std::string mix = ReadFile(mixFile);
    ASSERT_GT(mix.size(), 44100u * 4 / 5) << "less than the run's 0.5 s was written";
    // The music's steady 8000 at its volume of 0.45, in both channels, for most of the run (the
    // device opens while the scene loads, a little before the music starts).
    std::size_t steady = 0;
    for (std::size_t at = 0; at + 1 < mix.size(); at += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(mix[at]) |
                                                      (static_cast<unsigned char>(mix[at + 1]) << 8));
        if (std::abs(sample - 8000 * 0.45) < 200) ++steady;
    }
    EXPECT_GT(steady, 2u * 44100 / 4) << "less than a quarter of a second of the music";
}

// The built game, headless, asked for a driver: it plays on SDL_mixer and keeps to real time, so
// the written mix is silent until the first shot (music muted) and loud right after it.
TEST_F(ArcheryRunnerAudioTest, TheFirstShotIsHeardInTheMixTheDiskDriverWrites) {
    const std::string musicMuted = R"({"ints": {"MusicMuted": 1}})";
    // Where the shot falls: the same autopilot on the same level, in this process.
    Testing::TemporaryFolder probeData;
    WriteFile(probeData.Path() / "settings.json", musicMuted);
    double tap = 0.0;
    double shot = 0.0;
    {
        GameSession::Options options;
        options.Autoplay = AutoplayMode::Play;
        options.DataFolder = probeData.Path();
        options.ContentFolder = ARCHERY_CONTENT_DIR;
        GameSession probe(std::move(options));
        const auto& output =
            dynamic_cast<const Engine::NullAudioBackend&>(Engine::AudioSystem::Find(probe.World())->Backend());
        for (int frame = 0; frame < 60 * 30 && shot == 0.0; ++frame) {
            probe.BeforeFrame();
            probe.World().Step(GameSession::FRAME_TIME);
            for (const auto& played : output.Played()) {
                if (played.Clip == "ButtonToggle" && tap == 0.0) tap = played.RealTime;
                if (played.Clip == "BowRelease" && shot == 0.0) shot = played.RealTime;
            }
        }
        // With the music muted the tap's click is the first sound heard: the mix is placed by it below.
        const auto heard = std::find_if(output.Played().begin(), output.Played().end(),
                                        [](const auto& played) { return played.Clip != "MusicLoop"; });
        ASSERT_NE(heard, output.Played().end());
        EXPECT_EQ(heard->Clip, "ButtonToggle");
        probe.Finish();
    }
    // Room for a quiet window between the two (below).
    ASSERT_GT(shot, tap + 0.75) << "the autopilot shoots a while after its tap";

    WriteFile(DataDir() / "settings.json", musicMuted);
    const std::filesystem::path mixFile = scratch.Path() / "mix.raw";
    Testing::ChildProcess::Limits limits;
    limits.Timeout = std::chrono::seconds(60);
    const auto result = Run({"--headless", "--autoplay", "--levels", "1", "--data-dir", DataDir().string()},
                            {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + mixFile.string()}, limits);
    ASSERT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    EXPECT_EQ(result.Err.find("No sound"), std::string::npos) << result.Err;
    const std::string mix = ReadFile(mixFile);
    ASSERT_GT(mix.size(), static_cast<std::size_t>((shot + 1.0) * 44100 * 4)) << "the mix ends before the shot";

    // The device opens while the scene loads, some time before the first frame (longer on a slow or
    // sanitized build), so the game's clock is placed in the mix by the tap's click.
    const double click = FirstSoundAt(mix, 1000);
    ASSERT_GE(click, 0.0) << "the tap's click is heard";
    const double offset = click - tap;
    const double quiet = Loudness(mix, offset + tap + 0.5, offset + shot - 0.2);
    const double loud = Loudness(mix, offset + shot - 0.1, offset + shot + 0.5);
    EXPECT_LT(quiet, 30.0) << "between the tap's click and the shot nothing plays";
    EXPECT_GT(loud, 1000.0) << "the bow's release";
    std::cout << "[ mix ] tap " << tap << " s (heard at " << click << " s), shot " << shot << " s: loudness " << quiet
              << " before, " << loud << " at the shot\n";
}

}  // namespace
