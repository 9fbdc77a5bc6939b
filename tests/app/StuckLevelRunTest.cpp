/*
 * Copies the game's content into the test's scratch folder, breaks it by replacing texts in its
 * JSON files, and plays three levels headless on autopilot from that copy. The run must exit with
 * 1 and report on its error output which level cannot end, why, and how many levels were finished
 * before it.
 */
#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Valid content changed so that a level cannot end: the run names the level and why, and stops
// there instead of playing out its frame limit.
namespace {

namespace fs = std::filesystem;

// Report and Why are searched for separately, so the message may have other words between them.
struct StuckCase {
    const char* Name;
    // Texts replaced in content files: file, from, to (every occurrence).
    std::vector<std::vector<std::string>> Edits;
    const char* Report;  // the start of the message
    const char* Why;     // in the message
};

class StuckLevelRunTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<StuckCase> {
protected:
    fs::path Content() const { return scratch.Path() / "content"; }
    // A text that is not found fails the test, so a case cannot go on unnoticed with unchanged
    // content after a template is reworded. The function returns void because ASSERT_NE requires
    // it.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = ReadFile(Content() / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        // The search resumes behind the inserted text; otherwise a replacement that contains the
        // searched text would be matched again without end.
        for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
        WriteFile(Content() / file, text);
    }
};

TEST_P(StuckLevelRunTest, TheRunNamesTheLevelThatCannotEndAndStopsThere) {
    fs::copy(ARCHERY_CONTENT_DIR, Content(), fs::copy_options::recursive);
    // Edits run in order, each on the file as the one before left it, since two may name the same
    // file.
    for (const std::vector<std::string>& edit : GetParam().Edits) Edit(edit.at(0), edit.at(1), edit.at(2));
    const Testing::ChildProcess::Result result = Run({"--headless", "--autoplay", "--levels", "3", "--content",
                                                      Content().string(), "--data-dir", DataDir().string()});
    ASSERT_TRUE(result.Exited(1)) << result.Describe() << "\n" << result.Err;
    EXPECT_NE(result.Err.find(std::string("archery-runner: ") + GetParam().Report), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(GetParam().Why), std::string::npos) << result.Err;
    // The frame limit would also end the run, so its message must be absent to show that the stuck
    // level was what stopped it.
    EXPECT_EQ(result.Err.find("reached its limit"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "") << "no summary of a run that failed";
}

// The first case breaks only level 2, so level 1 is won first and the report counts 1 of 3; the
// others break templates that level 1 already uses and count 0. The closing quote in "Finish"
// keeps that edit from matching "FinishBot", which therefore has an edit of its own.
INSTANTIATE_TEST_SUITE_P(
    Content, StuckLevelRunTest,
    ::testing::Values(
        StuckCase{
            "FinishLinesRaisedOutOfReach",
            {{"templates/Level2.json", R"("name": "Finish", "transform": {"position": [0, 0, 152]})",
              R"("name": "Finish", "transform": {"position": [0, 30, 152]})"}},
            R"(level 2 ("Level 2") cannot end: )",
            "for 60 s of play none of its 3 runners has come closer to a finish line (each stands still or runs away "
            "from them); the run stops after 1 of 3 levels"},
        StuckCase{"FinishLinesOnAnotherLayer",
                  {{"templates/Finish.json", R"("layer": "FinishBot")", R"("layer": "Default")"},
                   {"templates/Finish.json", R"("layer": "Finish")", R"("layer": "Default")"}},
                  R"(level 1 ("Level 1") cannot end: )",
                  "it has no finish line (no trigger on the Finish or FinishBot layer); the run stops after 0 of 3"},
        StuckCase{"RunnersWithoutSpeed",
                  {{"templates/Player.json", R"("speed": 10)", R"("speed": 0)"},
                   {"templates/Bot.json", R"("speed": 8)", R"("speed": 0)"}},
                  R"(level 1 ("Level 1") cannot end: )",
                  "none of its 3 runners has come closer to a finish line"}),
    [](const ::testing::TestParamInfo<StuckCase>& test) { return std::string(test.param.Name); });

}  // namespace
