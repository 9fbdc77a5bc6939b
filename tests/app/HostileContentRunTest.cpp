/*
 * Hands the real game broken content folders and checks how the run ends. Each case's Write fills
 * a content folder in the scratch directory, the shared test starts the game on its Hostile scene
 * as a child process, and the error output must hold every expected part. The JSON helpers build
 * the scenes as plain text, so they can nest far deeper than the game allows. The last test plays
 * a scene with an odd but valid PNG, to show that the refusals do not catch legal images.
 */
#include "ArcheryRunnerTest.h"
#include "support/PngSamples.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Content that a modder or a half-copied folder hands the game: the run ends at once with one
// message naming the file and the bound, an ordinary exit code, and no hang or runaway memory.
namespace {

namespace fs = std::filesystem;
using Result = Testing::ChildProcess::Result;

const std::string MANAGERS =
    R"({"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "ScoreManager"}]})";

// The object's JSON is pasted in as it stands, so it must be one complete value for the case to
// test what it means to.
std::string SceneWith(const std::string& object) { return R"({"objects": [)" + MANAGERS + ", " + object + "]}"; }

// Wraps from the inside out in a loop, so the highest number ends up outermost: depth 2 gives
// Level1 holding Level0 holding Leaf, three objects in all.
std::string NestedChildren(int depth) {
    std::string tree = R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i)
        tree = R"({"name": "Level)" + std::to_string(i) + R"(", "children": [)" + tree + "]}";
    return tree;
}

// A depth of 3 gives [[[]]].
std::string NestedList(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The texture is named relative to the content folder and is not escaped, so it must hold no
// quotes or backslashes.
std::string ImageObject(const std::string& texture) {
    return R"({"name": "Picture", "components": [{"type": "Image", "sprite": ")" + texture + R"("}]})";
}

struct HostileContent {
    // Used as the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    // Writes the content folder's files; project.json is "{}" unless a case replaces it.
    std::function<void(const fs::path& content)> Write;
    std::vector<std::string> Expected;  // parts of the one error line
};

class HostileContentRunTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<HostileContent> {};

TEST_P(HostileContentRunTest, EndsAtOnceWithOneMessageNamingTheFile) {
    const fs::path content = scratch.Path() / "content";
    // The folders must be there before Write runs, as mkfifo creates no parents.
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "textures");
    GetParam().Write(content);
    // A project file made by the case is kept. Writing to the FIFO here would wait for a reader
    // and hang the test before the game starts.
    if (!fs::exists(content / "project.json") && !fs::is_fifo(content / "project.json"))
        WriteFile(content / "project.json", "{}");

    // A hang (a FIFO waited on) only a timeout shows: ten times the slowest of these runs
    // measured (1.1 s under the sanitizers on a loaded machine), rounded up; labelled serial,
    // so that load cannot eat the margin.
    Testing::ChildProcess::Limits limits;
    limits.Timeout = std::chrono::seconds(15);
    const Result result = Run({"--headless", "--frames", "10", "--data-dir", DataDir().string(), "--content",
                               content.string(), "--scene", "Hostile"},
                              {}, limits);

    // Stops the test when there is no exit code, since the next checks dereference it.
    ASSERT_TRUE(result.ExitCode.has_value()) << result.Describe() << "\n" << result.Err;
    EXPECT_NE(*result.ExitCode, 0) << result.Out;
    // Shells report a death by signal as 128 plus its number, so a crash passed on that way does
    // not count as a refusal.
    EXPECT_LT(*result.ExitCode, 128);
    EXPECT_EQ(result.Out, "") << "no frame ran, so no summary";
    for (const std::string& part : GetParam().Expected)
        EXPECT_NE(result.Err.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << result.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, HostileContentRunTest,
    ::testing::Values(
        HostileContent{"FifoAsTheProjectFile",
                       [](const fs::path& content) {
                           // Nobody writes to this FIFO, so a plain blocking open for reading
                           // would never return. ASSERT_EQ can stand in these lambdas because they
                           // return void.
                           ASSERT_EQ(::mkfifo((content / "project.json").c_str(), 0600), 0);
                           ArcheryRunnerTest::WriteFile(content / "scenes/Hostile.json", SceneWith(MANAGERS));
                       },
                       {"project.json", "not a regular file"}},
        HostileContent{
            "FifoAsTheScene",
            [](const fs::path& content) { ASSERT_EQ(::mkfifo((content / "scenes/Hostile.json").c_str(), 0600), 0); },
            {"scenes/Hostile.json", "not a regular file"}},
        HostileContent{"ChildrenNestedThousandsDeep",
                       [](const fs::path& content) {
                           // 5000 levels of children are far past the bound of 128; a reader that
                           // recursed without a bound could exhaust its stack and die by signal.
                           ArcheryRunnerTest::WriteFile(content / "scenes/Hostile.json",
                                                        SceneWith(NestedChildren(5000)));
                       },
                       {"scenes/Hostile.json", "nest more than 128 levels deep"}},
        HostileContent{"ListsNestedInAField",
                       [](const fs::path& content) {
                           // Here the depth sits in a component's field instead of in child
                           // objects, so the bound has to hold for plain values too.
                           ArcheryRunnerTest::WriteFile(
                               content / "scenes/Hostile.json",
                               SceneWith(R"({"name": "Deep", "components": [{"type": "ScoreManager", "x": )" +
                                         NestedList(100000) + "}]}"));
                       },
                       {"scenes/Hostile.json", "nest more than 128 levels deep"}},
        HostileContent{"OversizedImage",
                       [](const fs::path& content) {
                           // At four bytes a pixel, 16384 x 16384 would take 1 GiB, against 64 MiB
                           // for the allowed 4096 x 4096.
                           ArcheryRunnerTest::WriteFile(content / "textures/Huge.png", Testing::PngSamples::HUGE);
                           ArcheryRunnerTest::WriteFile(content / "scenes/Hostile.json",
                                                        SceneWith(ImageObject("textures/Huge.png")));
                       },
                       {"textures/Huge.png", "16384 x 16384", "at most 4096 x 4096"}},
        HostileContent{"ImageWithOnlyAnEmptyDataChunk",
                       [](const fs::path& content) {
                           using namespace Testing::PngSamples;
                           // Keeps the start of a good image, then adds a data chunk with no bytes
                           // and the end chunk, so there are no pixels to decode.
                           ArcheryRunnerTest::WriteFile(content / "textures/Empty.png",
                                                        GOOD.substr(0, AFTER_IHDR) + EMPTY_IDAT + IEND);
                           ArcheryRunnerTest::WriteFile(content / "scenes/Hostile.json",
                                                        SceneWith(ImageObject("textures/Empty.png")));
                       },
                       {"textures/Empty.png", "not a readable PNG image"}}),
    [](const ::testing::TestParamInfo<HostileContent>& test) { return std::string(test.param.Name); });

// The counterpart to the refused empty image: PNG joins the contents of all its data chunks, so an
// empty first one is legal as long as later ones bring the pixels.
TEST_F(ArcheryRunnerTest, AnImageWhoseFirstDataChunkIsEmptyIsPlayed) {
    const fs::path content = scratch.Path() / "content";
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "textures");
    WriteFile(content / "project.json", "{}");
    WriteFile(content / "textures/Gap.png", Testing::PngSamples::EmptyFirstIdat());
    WriteFile(content / "scenes/Gap.json", SceneWith(ImageObject("textures/Gap.png")));
    const Result result = Run({"--headless", "--frames", "2", "--data-dir", DataDir().string(), "--content",
                               content.string(), "--scene", "Gap"});
    EXPECT_TRUE(result.Exited(0)) << result.Describe() << "\n" << result.Err;
    // The summary shows that both requested frames ran, which an exit code of 0 alone would not.
    EXPECT_TRUE(result.Out.starts_with("level 1, won 0, lost 0, score 0, best score 0, frames 2,")) << result.Out;
}

}  // namespace
