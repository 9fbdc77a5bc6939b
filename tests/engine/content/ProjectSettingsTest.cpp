/*
 * Checks project settings along two paths: the game's own project, loaded by a ContentLibrary
 * bound to a test world, and short JSON strings passed straight to the parser. The first path also
 * shows that a load reaches past the returned object, into the world's clock and the LayerMask
 * lookups. Malformed input is table-driven, with one parameterized test comparing each error's
 * field path and wording against its row.
 */
#include "ContentFixture.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ProjectSettingsFile.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace ContentTesting {

namespace {

class GameProjectTest : public ::testing::Test {
protected:
    GameProjectTest() : library(test.World(), ARCHERY_CONTENT_DIR) {}
    // Must stay declared before library: members are built in declaration order, and library's
    // constructor takes this object's world.
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

TEST_F(GameProjectTest, NamesTheLayersAndTagsTheGameComparesAgainst) {
    const Engine::ProjectSettings& project = library.LoadProject();

    EXPECT_EQ(project.LayerName(0), "Default");
    EXPECT_EQ(project.LayerName(Engine::ProjectSettings::IGNORE_RAYCAST_LAYER), "Ignore Raycast");
    EXPECT_EQ(project.LayerName(5), "UI");
    // The game's own layers have to sit at 8 or above, clear of lower slots such as "UI" at 5.
    for (const char* layer : {"HitZone", "PushBack", "StopZone", "ShotZone", "Finish", "FinishBot", "Bot"})
        EXPECT_GE(project.LayerIndex(layer), 8) << layer;
    for (const char* tag : {"Untagged", "BigBall", "FastZone", "SlowZone", "Glass", "Door", "Bot"})
        EXPECT_TRUE(project.HasTag(tag)) << tag;
    EXPECT_EQ(project.Gravity, Engine::Vector3(0, -40, 0));
    // The nearest float to 1/60 s: at 60 frames a second every frame runs exactly one step.
    EXPECT_EQ(project.FixedDeltaTime, 1.0f / 60.0f);
    // Loading must also apply the step to the world, not just return it in the settings.
    EXPECT_EQ(test.World().Time().FixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_FALSE(project.LayersCollide(project.LayerIndex("HitZone"), project.LayerIndex("StopZone")));
    // Runners pass through obstacle bodies on "Default" (the zones halt them); arrows must reach bots.
    EXPECT_FALSE(project.LayersCollide(project.LayerIndex("Bot"), 0));
    EXPECT_TRUE(project.LayersCollide(project.LayerIndex("Bot"), project.LayerIndex("Arrow")));
}

TEST_F(GameProjectTest, LayerMaskNamesComeFromTheWorldsProject) {
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Bot"), -1) << "before the project, only built-in layers exist";
    library.LoadProject();
    const int bot = Engine::LayerMask::NameToLayer("Bot");
    const int finish = Engine::LayerMask::NameToLayer("Finish");
    EXPECT_EQ(Engine::LayerMask::LayerToName(bot), "Bot");
    EXPECT_EQ(Engine::LayerMask::LayerToName(3), "");
    // An unknown name adds no bit, so the mask holds just the two known layers.
    EXPECT_EQ(Engine::LayerMask::GetMask("Bot", "Finish", "Nothing Such").Value, (1 << bot) | (1 << finish));
    EXPECT_EQ(Engine::LayerMask::GetMask(std::string("Ignore Raycast")).Value, 1 << 2);
}

struct ProjectCase {
    // Becomes the end of the generated test name, so it must be unique in the table and use only
    // characters GoogleTest accepts there.
    const char* Name;
    const char* Json;
    // Path of the key at fault, matched exactly; list positions count from zero, as in
    // "ignoredCollisions[0][1]" for the second name of the first pair.
    const char* Field;
    // Only a fragment of the explanation, found anywhere in the message.
    const char* Problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to share a namespace with
// ProjectCase.
void PrintTo(const ProjectCase& c, std::ostream* out) { *out << c.Name; }

// Empty layer strings leave a slot alone: in LayerNameTwice the leading blanks are neither renames
// nor duplicates, and the error names the second "Bot", at index 9.
const ProjectCase BAD_PROJECTS[] = {
    {"RenamedBuiltInLayer", R"({"layers": ["Default", "TransparentFX", "Raycast Off"]})", "layers[2]",
     "cannot be renamed"},
    {"LayerNameTwice", R"({"layers": ["", "", "", "", "", "", "", "", "Bot", "Bot"]})", "layers[9]", "used twice"},
    {"TooManyLayers",
     R"({"layers": [)"
     R"("","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","x"]})",
     "layers", "only 32 layers"},
    {"TagTwice", R"({"tags": ["Door", "Door"]})", "tags[1]", "listed twice"},
    {"UnknownLayerInACollisionPair", R"({"ignoredCollisions": [["Default", "Bots"]]})", "ignoredCollisions[0][1]",
     "unknown layer \"Bots\""},
    {"CollisionPairOfThree", R"({"ignoredCollisions": [["Default", "UI", "Water"]]})", "ignoredCollisions[0]",
     "a pair"},
    {"ZeroFixedStep", R"({"fixedTimestep": 0})", "fixedTimestep", "more than 0"},
    {"WindowSizeOfOne", R"({"windowSize": [540]})", "windowSize", "[width, height]"},
    {"UnknownKey", R"({"gravitation": [0, -40, 0]})", "gravitation", "unknown field"},
};

class BadProjectTest : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(BadProjectTest, NamesTheKeyAtFault) {
    try {
        Engine::ProjectSettingsFile::Parse(GetParam().Json, "content/project.json");
        FAIL() << "the project loaded";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, making this a prefix
        // test; for TagTwice the message must begin: content/project.json: field "tags[1]":
        EXPECT_EQ(message.rfind(std::string("content/project.json: field \"") + GetParam().Field + "\": ", 0), 0u)
            << message;
        EXPECT_NE(message.find(GetParam().Problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, BadProjectTest, ::testing::ValuesIn(BAD_PROJECTS),
                         [](const ::testing::TestParamInfo<ProjectCase>& test) {
                             return std::string(test.param.Name);
                         });

TEST(ProjectSettingsTest, CollisionPairsAreSymmetric) {
    Engine::ProjectSettings project = Engine::ProjectSettingsFile::Parse(
        R"({"layers": ["", "", "", "", "", "", "", "", "Zone"], "ignoredCollisions": [["UI", "Zone"]]})", "project");
    EXPECT_FALSE(project.LayersCollide(5, 8));
    EXPECT_FALSE(project.LayersCollide(8, 5));
    // A mask has one bit per layer that collides. Ignoring "UI" clears bit 5 (value 32), while bit
    // 8 (value 256) stays set because unlisted pairs still collide.
    EXPECT_EQ(project.CollisionMask(8) & (1 << 5), 0);
    EXPECT_NE(project.CollisionMask(8) & (1 << 8), 0);
    EXPECT_EQ(project.LayerName(8), "Zone");
    EXPECT_EQ(project.LayerName(2), "Ignore Raycast") << "built-in layers need not be written";
}

}  // namespace

}  // namespace ContentTesting
