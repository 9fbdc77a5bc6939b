/*
 * Checks how WAV bytes become audio clips, from bare decoding up to loading through a content
 * library. The first tests hand the decoder bytes built in memory. The table-driven ones run one
 * body over rows, where a row holds either the result to expect or words that the error must
 * contain. Size is judged in the mix format, 44100 Hz at 4 bytes a frame, so a tiny file with a
 * very low rate can still be far too big. The last tests cover clips made in code, reuse of a
 * loaded clip and the game's own sounds.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "support/TestWorld.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Testing::WavFiles::Samples16;
using Testing::WavFiles::Wav;

// The empty braces keep the default format, which the checks show to be 16-bit mono at 22050 Hz.
// The samples include both ends of the 16-bit range, so a lost sign or a clamp would show.
TEST(AudioClipTest, SixteenBitMonoKeepsItsSamplesAndLength) {
    const auto clip = Engine::AudioClip::DecodeWav(Wav({}, Samples16({0, 1000, -32768, 32767})), "Beep");
    EXPECT_EQ(clip->GetName(), "Beep");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);
}

TEST(AudioClipTest, EightBitStereoIsWidenedAroundTheMiddle) {
    // The explicit length 4 is needed because the second byte is zero, where a string made from
    // the bare literal would end.
    const auto clip = Engine::AudioClip::DecodeWav(Wav({1, 2, 8000, 8}, std::string("\x80\x00\xff\x80", 4)), "Stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 2u);
    // Unsigned 8-bit samples have their middle at 128, so a byte becomes (byte - 128) * 256: 0x80
    // gives 0, 0x00 gives -32768 and 0xff gives 32512.
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, -32768, 127 * 256, 0}));
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000.0f);
}

// Name becomes the end of the test's name, so it must be unique and hold only characters
// googletest accepts there. Message is a piece of the expected error, not its whole text.
struct BadWav {
    const char* Name;
    std::string Bytes;
    const char* Message;
};

class AudioClipBadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(AudioClipBadWavTest, IsRefusedSayingWhy) {
    try {
        Engine::AudioClip::DecodeWav(GetParam().Bytes, "Bad");
        // Reached when nothing was thrown; without it, a decoder that accepted the file would
        // pass.
        FAIL() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos) << error.what();
    }
}

std::string Truncated() {
    std::string file = Wav({}, Samples16({1, 2, 3, 4}));
    // The cut comes after the file is built, so the data chunk still declares 8 bytes while only 5
    // are left.
    return file.substr(0, file.size() - 3);
}

// Payload sizes suit the odd formats, so that size gives no second reason to refuse: "abc" is one
// 24-bit frame, three 16-bit zeros are one three-channel frame, and two of them fill one 32-bit
// frame. NoFormat states its length of 12 because it holds zero bytes; its RIFF size of 4 counts
// just the word WAVE.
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
    [](const auto& test) { return std::string(test.param.Name); });

// Sounds within the file bounds (PCM, 1 to 192000 Hz, at most 16 MiB) whose size in the mix
// format ranges from bytes to gigabytes, and extensible headers, through the content loader.
struct SoundFile {
    const char* Name;
    Testing::WavFiles::Format Format;
    // Counted at the sound's own rate, not the mix rate.
    std::uint32_t Frames;
    // For a sound that loads: its size in the mix format. Else 0, and parts of the error.
    std::uint64_t MixBytes;
    std::vector<std::string> Refusal;
};

class AudioClipSoundFileTest : public ::testing::TestWithParam<SoundFile> {};

// Bytes that are not all alike, so that a sample read from the wrong place shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // The step of 7 runs through all 256 byte values before repeating, and i / 256 shifts each
    // further block by one: byte 0 is 0, byte 1 is 7, but byte 256 is 1. A read that is off by a
    // whole block is therefore noticed too.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST_P(AudioClipSoundFileTest, LoadsWithinTheMixBoundOrIsRefusedNamingTheFileAndTheBound) {
    const SoundFile& sound = GetParam();
    const std::string path = std::string("sounds/") + sound.Name + ".wav";
    // Multiplying comes before the division by 8, which turns bits into bytes. The longest row,
    // 8000000 mono 16-bit frames, gives 16000000 bytes, just inside the 16 MiB file bound, so the
    // mix bound is what refuses it.
    const std::string data = Pattern(std::size_t{sound.Frames} * sound.Format.Channels * sound.Format.Bits / 8);
    Testing::TestWorld test;
    Testing::TemporaryFolder folder;
    folder.Write(path, Wav(sound.Format, data));
    Engine::ContentLibrary content(test.World(), folder.Path());
    // A zero size marks a row that must be refused; a row that loads needs a real size or it would
    // take this branch.
    if (!sound.MixBytes) {
        try {
            content.LoadAudioClip(path);
            FAIL() << "loaded";
        } catch (const Engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // The parts are looked for one by one, so their order in the message is free.
            for (const std::string& part : sound.Refusal)
                EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in " << message;
        }
        return;
    }
    const Engine::Ref<Engine::AudioClip> clip = content.LoadAudioClip(path);
    EXPECT_EQ(clip->Frames(), sound.Frames);
    EXPECT_EQ(clip->Channels(), sound.Format.Channels);
    EXPECT_EQ(clip->Frequency(), static_cast<int>(sound.Format.Rate));
    EXPECT_EQ(clip->MixBytes(), sound.MixBytes);
    EXPECT_LE(clip->MixBytes(), Engine::AudioClip::MAX_MIX_BYTES);
    // The comparison below joins two bytes per sample, so a row that loads must be 16-bit.
    ASSERT_EQ(sound.Format.Bits, 16);
    // Asserted before the loop, because the loop indexes the data by the clip's sample count.
    ASSERT_EQ(clip->Samples().size() * 2, data.size());
    // WAV stores the low byte first. Both bytes go through unsigned char so that one of 0x80 or
    // more is not sign-extended, and the sample is compared as unsigned to match.
    for (std::size_t i = 0; i < clip->Samples().size(); ++i)
        ASSERT_EQ(static_cast<std::uint16_t>(clip->Samples()[i]),
                  static_cast<unsigned char>(data[2 * i]) | (static_cast<unsigned char>(data[2 * i + 1]) << 8))
            << "sample " << i;
}

// Shared by the file rows and the test of clips made in code, so both paths must word the refusal
// alike. 64 MiB is 67108864 bytes.
const std::string MIX_BOUND = "more than the 64 MiB a sound may take";
constexpr std::uint16_t EXTENSIBLE = Testing::WavFiles::EXTENSIBLE;

// A mix size is the length in seconds * 44100 * 4, whatever the channel count. At 1 Hz, 380 frames
// take 67032000 bytes and fit, while 381 take 67208400 and do not. Ordinary has 2205 frames at
// 22050 Hz, which double to 4410 in the mix. The extensible rows show that the sub-format decides:
// PCM loads, while float, another GUID family or a missing extension is refused.
INSTANTIATE_TEST_SUITE_P(
    Wav, AudioClipSoundFileTest,
    ::testing::Values(
        SoundFile{"OneHertz5000",
                  {.Rate = 1},
                  5000,
                  0,
                  {"it plays for 5000 s (5000 frames at 1 Hz)", "882000000 bytes", MIX_BOUND}},
        SoundFile{"TwoHertz10k",
                  {.Rate = 2},
                  10000,
                  0,
                  {"5000 s (10000 frames at 2 Hz)", "882000000 bytes", MIX_BOUND}},
        SoundFile{"TenHertz100k",
                  {.Rate = 10},
                  100000,
                  0,
                  {"10000 s (100000 frames at 10 Hz)", "1764000000 bytes", MIX_BOUND}},
        SoundFile{"HundredHertz1M",
                  {.Rate = 100},
                  1000000,
                  0,
                  {"(1000000 frames at 100 Hz)", "1764000000 bytes", MIX_BOUND}},
        SoundFile{"ThousandHertz4M",
                  {.Rate = 1000},
                  4000000,
                  0,
                  {"4000 s (4000000 frames at 1000 Hz)", "705600000 bytes", MIX_BOUND}},
        SoundFile{"OneHertz15k",
                  {.Rate = 1},
                  15000,
                  0,
                  {"15000 s (15000 frames at 1 Hz)", "2646000000 bytes", MIX_BOUND}},
        SoundFile{"FourThousandHertz8M",
                  {.Rate = 4000},
                  8000000,
                  0,
                  {"2000 s (8000000 frames at 4000 Hz)", "352800000 bytes", MIX_BOUND}},
        SoundFile{"OneHertzAFrameOverTheBound",
                  {.Rate = 1},
                  381,
                  0,
                  {"381 s (381 frames at 1 Hz)", "67208400 bytes", MIX_BOUND}},
        SoundFile{"ThreeHertzOverTheBoundInPartSeconds",
                  {.Rate = 3},
                  1144,
                  0,
                  {"381.3 s (1144 frames at 3 Hz)", MIX_BOUND}},
        SoundFile{"OneHertzAtTheBound", {.Rate = 1}, 380, 380ull * 44100 * 4, {}},
        // 3 frames at 11 Hz last 12027 and a part frames at 44100 Hz: the part counts as one.
        SoundFile{"ElevenHertzEndingInAPartFrame", {.Rate = 11}, 3, 12028 * 4, {}},
        SoundFile{"Ordinary", {}, 2205, 4410 * 4, {}},
        SoundFile{"ExtensiblePcm", {.Encoding = EXTENSIBLE, .Channels = 2, .Rate = 44100}, 100, 100 * 4, {}},
        SoundFile{"ExtensibleFloat",
                  {.Encoding = EXTENSIBLE, .Bits = 32, .SubFormat = 3},
                  10,
                  0,
                  {"format 3 (in an extensible header); only PCM (format 1) is read"}},
        SoundFile{"ExtensibleOtherFamily",
                  {.Encoding = EXTENSIBLE, .StandardGuid = false},
                  10,
                  0,
                  {"extensible sub-format that is not PCM"}},
        SoundFile{"ExtensibleWithoutItsExtension",
                  {.Encoding = EXTENSIBLE, .Extension = false},
                  10,
                  0,
                  {"16 bytes, shorter than the 40 that hold its sub-format"}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(AudioClipTest, AClipMadeInCodeIsHeldToTheSameBounds) {
    EXPECT_EQ(Engine::AudioClip(std::vector<std::int16_t>(380), 1, 1).MixBytes(), 380ull * 44100 * 4);
    // Gives the error's text, or "made" when the constructor accepts the clip; "made" contains
    // neither expected phrase, so acceptance fails the checks. Only invalid_argument is caught
    // here, unlike the ContentError expected when a file is loaded.
    const auto refusal = [](std::vector<std::int16_t> samples, int channels, int frequency) -> std::string {
        try {
            Engine::AudioClip clip(std::move(samples), channels, frequency);
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "made";
    };
    // The next case holds 16777218 samples of 2 bytes, 4 bytes over 32 MiB, yet lasts under 44 s
    // and would take only about 7.7 MB in the mix. It can therefore be refused only by the bound
    // on held samples.
    EXPECT_NE(refusal(std::vector<std::int16_t>(381), 1, 1).find(MIX_BOUND), std::string::npos);
    // 32 MiB and one frame of stereo at the highest rate: small in the mix, too many samples to hold.
    EXPECT_NE(refusal(std::vector<std::int16_t>((std::size_t{16} << 20) + 2), 2, 192000)
                  .find("more than the 32 MiB a sound may hold"),
              std::string::npos);
}

TEST(AudioClipContentTest, ASoundIsLoadedOnceByItsAssetPathAndABadOneNamesItsFile) {
    Testing::TestWorld test;
    Testing::TemporaryFolder folder;
    folder.Write("sounds/Beep.wav", Wav({}, Samples16({5, 6, 7})));
    // Four bytes are too short for a RIFF WAVE header, so the decoder's complaint has to reach the
    // caller together with the path.
    folder.Write("sounds/Broken.wav", "RIFF");
    Engine::ContentLibrary content(test.World(), folder.Path());
    const Engine::Ref<Engine::AudioClip> clip = content.LoadAudioClip("sounds/Beep.wav");
    EXPECT_EQ(clip->GetName(), "Beep");
    EXPECT_EQ(clip->Frames(), 3u);
    // Compares addresses, not contents: the second load must return the very same clip.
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
    // These are the real content files, so renaming a sound or exporting it in stereo fails here.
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
    // Starts at 1 because each sample is compared with the one before. The subtraction is done in
    // int, so a step of up to 65535 does not overflow.
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // A constant or silent loop would pass the seam check with 0 <= 0; this rules it out.
    EXPECT_GT(largestStep, 0);
}

}  // namespace
