/*
 * Checks how WAV bytes become an AudioClip, first straight through DecodeWav and then through a
 * ContentLibrary that reads files. The helpers build the inputs in memory: Samples16 turns numbers
 * into data bytes, Wav puts the headers around them, and the tests compare the decoded clip with
 * the numbers they began with. Malformed input runs as a parameterised table, and the last test
 * loads the game's own sounds from the folder named by ARCHERY_CONTENT_DIR.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Lowest byte first, as RIFF stores its numbers: 22050 is 0x5622 and goes out as 22 56 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Tests fill this by position, so the field order matters: {1, 2, 8000, 8} is encoding 1, two
// channels, 8000 Hz and 8 bits.
struct WavSpec {
    std::uint16_t Encoding = 1;
    std::uint16_t Channels = 1;
    std::uint32_t Rate = 22050;
    std::uint16_t Bits = 16;
};

// A RIFF WAVE file with the given format and data bytes; an odd chunk before them checks padding.
std::string Wav(const WavSpec& spec, const std::string& data) {
    std::string body = "WAVE";
    body += "LIST";
    // The size leaves out the pad byte, so a reader that steps on by exactly 3 would miss the
    // start of "fmt ".
    PutU32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, spec.Encoding);
    PutU16(body, spec.Channels);
    PutU32(body, spec.Rate);
    // Bytes per second, then bytes per frame: 8-bit stereo at 8000 Hz gives 16000 and 2.
    PutU32(body, spec.Rate * spec.Channels * spec.Bits / 8);
    PutU16(body, static_cast<std::uint16_t>(spec.Channels * spec.Bits / 8));
    PutU16(body, spec.Bits);
    body += "data";
    PutU32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    // RIFF counts what follows its size field, so "WAVE" is included and these first eight bytes
    // are not.
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string out;
    // The cast keeps the bit pattern: -32768 becomes 0x8000 and is stored as 00 80.
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

TEST(AudioClipTest, SixteenBitMonoKeepsItsSamplesAndLength) {
    const auto clip = Engine::AudioClip::DecodeWav(Wav({}, Samples16({0, 1000, -32768, 32767})), "Beep");
    EXPECT_EQ(clip->GetName(), "Beep");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);
}

TEST(AudioClipTest, EightBitStereoIsWidenedAroundTheMiddle) {
    // 8-bit WAV samples are unsigned with 128 as silence, so each becomes (byte - 128) * 256: 0x00
    // gives -32768 and 0xff gives 32512. The explicit length keeps the zero byte from ending the
    // string early.
    const auto clip = Engine::AudioClip::DecodeWav(Wav({1, 2, 8000, 8}, std::string("\x80\x00\xff\x80", 4)), "Stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, -32768, 127 * 256, 0}));
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000.0f);
}

struct BadWav {
    const char* Name;
    std::string Bytes;
    const char* Message;
};

class AudioClipBadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(AudioClipBadWavTest, IsRefusedSayingWhy) {
    try {
        Engine::AudioClip::DecodeWav(GetParam().Bytes, "Bad");
        FAIL() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos) << error.what();
    }
}

std::string Truncated() {
    std::string file = Wav({}, Samples16({1, 2, 3, 4}));
    // The header still announces 8 data bytes while only 5 are left.
    return file.substr(0, file.size() - 3);
}

// Data in the unsupported-format cases fills whole frames, so the format alone is at fault: "abc"
// is exactly one 24-bit sample. NoFormat passes its length of 12 because the size field contains
// zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Wav, AudioClipBadWavTest,
    ::testing::Values(BadWav{"NotRiff", "OggS and more bytes", "does not begin with a RIFF WAVE header"},
                      BadWav{"Float", Wav({3, 1, 22050, 32}, Samples16({0, 0})), "format 3"},
                      BadWav{"ThreeChannels", Wav({1, 3, 22050, 16}, Samples16({0, 0, 0})), "3 channels"},
                      BadWav{"TwentyFourBits", Wav({1, 1, 22050, 24}, "abc"), "24-bit"},
                      BadWav{"NoRate", Wav({1, 1, 0, 16}, Samples16({0})), "0 Hz"},
                      BadWav{"NoSamples", Wav({}, ""), "holds no samples"},
                      BadWav{"TruncatedData", Truncated(), "\"data\" chunk at byte"},
                      BadWav{"NoFormat", std::string("RIFF\x04\0\0\0WAVE", 12), "no \"fmt \" chunk"}),
    [](const auto& info) { return std::string(info.param.Name); });


TEST(AudioClipContentTest, ASoundIsLoadedOnceByItsAssetPathAndABadOneNamesItsFile) {
    Testing::TestWorld test;
    Testing::TemporaryFolder folder;
    folder.Write("sounds/Beep.wav", Wav({}, Samples16({5, 6, 7})));
    folder.Write("sounds/Broken.wav", "RIFF");
    Engine::ContentLibrary content(test.World(), folder.Path());
    const Engine::Ref<Engine::AudioClip> clip = content.LoadAudioClip("sounds/Beep.wav");
    EXPECT_EQ(clip->GetName(), "Beep");
    EXPECT_EQ(clip->Frames(), 3u);
    // The same pointer comes back, so the second request did not decode the file again.
    EXPECT_EQ(content.LoadAudioClip("sounds/Beep.wav").Get(), clip.Get());
    EXPECT_EQ(content.AssetPathOf(*clip), "sounds/Beep.wav");
    try {
        content.LoadAudioClip("sounds/Broken.wav");
        FAIL() << "loaded";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("sounds/Broken.wav"), std::string::npos) << message;
        EXPECT_NE(message.find("RIFF WAVE header"), std::string::npos) << message;
    }
}

TEST(AudioClipContentTest, EveryGameSoundIsAShortMonoClip) {
    Testing::TestWorld test;
    Engine::ContentLibrary content(test.World(), ARCHERY_CONTENT_DIR);
    for (const char* name : {"BowRelease", "ArrowHit", "ButtonToggle", "ObstacleOpen", "KnockDown", "Win", "Lose"}) {
        const auto clip = content.LoadAudioClip(std::string("sounds/") + name + ".wav");
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_GT(clip->Length(), 0.05f) << name;
        EXPECT_LT(clip->Length(), 2.0f) << name;
    }
    const auto music = content.LoadAudioClip("sounds/MusicLoop.wav");
    EXPECT_FLOAT_EQ(music->Length(), 8.0f);
    // Seamless: from the last sample to the first is no bigger a step than any inside the loop.
    const auto& samples = music->Samples();
    int largestStep = 0;
    // The subtraction is done in int, so even a jump from -32768 to 32767 does not overflow.
    for (std::size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // A silent or constant clip would pass the seam check with 0 <= 0, so some movement is
    // required.
    EXPECT_GT(largestStep, 0);
}

}  // namespace
