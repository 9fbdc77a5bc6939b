/*
 * Loads small content files, most with a single fault, and checks that the library throws one
 * ContentError that starts with the faulty file and names the place and the reason. The faults sit
 * in a table, and one parameterized test takes each row through the same steps: write the files,
 * count what the world holds, load, then compare message, counts and hooks. The other tests hold
 * the opposite side, a complete configuration that must load and wake up, and the rules for paths,
 * symbolic links and the file names shown in messages.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ContentTesting {

namespace {

// Picks the library call that a row goes through. It is stated apart from the path because the two
// may disagree on purpose: SceneLoadedAsATemplate hands a scene file to LoadTemplate and expects
// to be told so.
enum class Load { Template, Scene, Asset };

// Rows fill the members by position, so a new member belongs at the end, with a default, or each
// row of the table has to change. Rows that leave out FaultyFile get null, and the message must
// then start with Path.
struct BrokenCase {
    const char* Name;
    // Text by path relative to the content folder, written on top of the good files. It may be
    // empty, as in MissingFile, where the missing file is itself the fault.
    std::map<std::string, std::string> Files;
    Load What;
    std::string Path;
    // Each must appear in the message.
    std::vector<std::string> Mentions;
    // The file the message starts with, when the fault is in a file that Path names.
    const char* FaultyFile = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.Name; }

// Two good files that broken ones may use, so a failure must also undo what loaded fine.
const std::map<std::string, std::string> GOOD_FILES = {
    {"templates/Good.json", R"({"name": "Good", "components": [{"type": "ContentProbe"}],
                               "children": [{"name": "Inner", "components": [{"type": "ContentKnob"}]}]})"},
    {"templates/Latch.json", R"({"name": "Gate", "children": [
        {"name": "Latch", "components": [{"type": "ContentLatch", "Knob": "Gate/Knob", "Hinges": ["Gate/Knob", "Gate"]}]},
        {"name": "Knob", "components": [{"type": "ContentKnob"}]}]})"},
    {"assets/Good.json", R"({"type": "ContentPalette", "Title": "good"})"},
};

const BrokenCase BROKEN_CASES[] = {
    {"UnknownComponentType",
     {{"scenes/s.json", R"({"objects": [{"name": "Managers", "children": [{"name": "Level",
         "components": [{"type": "LevelManagr"}]}]}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"object \"Managers/Level\"", "unknown component type \"LevelManagr\""}},
    {"UnknownField",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Cuont": 3}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door\"", "component ContentProbe", "field \"Cuont\"", "unknown field"}},
    {"WrongKind",
     {{"scenes/s.json", R"({"objects": [{"name": "Managers", "children": [{"name": "Level",
         "components": [{"type": "ContentProbe", "Flag": "yes"}]}]}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"object \"Managers/Level\": component ContentProbe: field \"Flag\": expected a bool, found a string"}},
    {"WrongKindInsideAList",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe",
         "Route": [{"Weight": 1}, {"Weight": 2.5}]}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Route[1].Weight\"", "expected an integer, found a number"}},
    {"DanglingPath",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Partner": "Door/Pannel"}],
                               "children": [{"name": "Panel"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Partner\"", "no object \"Door/Pannel\""}},
    {"DanglingId",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Partner": "#hinge"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Partner\"", "id \"hinge\""}},
    {"ReferenceToAMissingComponent",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Buddy": "Door/Panel"}],
                               "children": [{"name": "Panel"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Buddy\"", "no component that is a", "ContentProbe"}},
    {"ReferenceOfTheWrongType",
     {{"templates/t.json",
       R"({"name": "Door", "components": [{"type": "ContentProbe", "Palette": "templates/Good.json"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Palette\"", "ContentPalette"}},
    {"UnknownComponentTypeInAReference",
     {{"templates/t.json",
       R"({"name": "Door", "components": [{"type": "ContentProbe", "Buddy": ".:ContentProbeX"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Buddy\"", "unknown component type \"ContentProbeX\""}},
    {"MissingReferencedFile",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe",
         "Buddy": "templates/Good.json", "Palette": "assets/Gone.json"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Palette\"", "\"assets/Gone.json\": file not found"}},
    {"MalformedJson",
     {{"templates/t.json", "{\n  \"name\": \"Door\",\n  \"components\": [\n    {\"type\": \"ContentProbe\",}\n  ]\n}"}},
     Load::Template,
     "templates/t.json",
     {"malformed JSON at line 4, column 29"}},
    {"KeyGivenTwice",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Count": 1, "Count": 2}]})"}},
     Load::Template,
     "templates/t.json",
     {"\"Count\" appears twice"}},
    {"MissingFile", {}, Load::Template, "templates/Nowhere.json", {"file not found"}},
    {"InstanceOfAMissingTemplate",
     {{"scenes/s.json", R"({"objects": [{"template": "templates/Good.json"}, {"template": "templates/Gone.json"}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"field \"objects[1].template\"", "\"templates/Gone.json\": file not found"}},
    {"PathUpOutOfTheFolder",
     {{"templates/t.json", R"({"name": "Door", "children": [{"template": "../outside.json"}]})"}},
     Load::Template,
     "templates/t.json",
     {"\"../outside.json\"", "\"..\""}},
    {"AbsolutePath",
     {{"templates/t.json",
       R"({"name": "Door", "components": [{"type": "ContentProbe", "Palette": "/etc/passwd.json"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Palette\"", "absolute"}},
    {"UnknownLayer",
     {{"templates/t.json", R"({"name": "Door", "children": [{"name": "Zone", "layer": "HitZon"}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Zone\"", "field \"layer\"", "unknown layer \"HitZon\""}},
    {"UnknownLayerInAMask",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Mask": ["Bot", "Bots"]}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Mask[1]\"", "unknown layer \"Bots\""}},
    {"UnknownTag",
     {{"templates/t.json", R"({"name": "Door", "tag": "BigBal"})"}},
     Load::Template,
     "templates/t.json",
     {"field \"tag\"", "unknown tag \"BigBal\""}},
    {"UnknownEnumName",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Speed": "Quick"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Speed\"", "unknown value \"Quick\" (one of Slow, Fast, Reckless)"}},
    {"MethodNotFound",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe",
         "OnSignal": [{"target": "Door/Lamp", "method": "Smash"}]}],
         "children": [{"name": "Lamp", "components": [{"type": "ContentKnob"}]}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"OnSignal[0]\"", "no registered method \"Smash\""}},
    {"UnknownObjectKey",
     {{"templates/t.json", R"({"name": "Door", "children": [{"name": "Panel", "colour": "red"}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Panel\"", "field \"colour\"", "unknown field"}},
    {"OverrideOfAMissingObject",
     {{"templates/t.json", R"({"name": "Door", "children": [{"template": "templates/Good.json",
         "overrides": {"Outer": {"active": false}}}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Good\"", "field \"overrides.Outer\"", "no object \"Outer\""}},
    {"OverrideOfAComponentTheObjectLacks",
     {{"templates/t.json", R"({"name": "Door", "children": [{"template": "templates/Good.json",
         "overrides": {".": {"ContentKnob": {"Presses": 2}}}}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Good\"", "no ContentKnob component to override"}},
    {"BrokenReferencedTemplate",
     {{"scenes/s.json", R"({"objects": [{"template": "templates/Good.json"}, {"template": "templates/Bad.json"}]})"},
      {"templates/Bad.json", R"({"name": "Bad", "components": [{"type": "ContentProbe", "Count": true}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"templates/Bad.json: object \"Bad\": component ContentProbe: field \"Count\""},
     "templates/Bad.json"},
    {"AssetOfAnUnknownType",
     {{"assets/a.json", R"({"type": "Palete"})"}},
     Load::Asset,
     "assets/a.json",
     {"unknown data asset type \"Palete\""}},
    {"AssetThatRefusesItsFields",
     {{"assets/a.json", R"({"type": "ContentPalette", "Title": "", "Next": "assets/Good.json"})"}},
     Load::Asset,
     "assets/a.json",
     {"asset ContentPalette", "a palette needs a title"}},
    {"AssetNamingAnObject",
     {{"assets/a.json", R"({"type": "ContentPalette", "Prefab": "Door/Panel"})"}},
     Load::Asset,
     "assets/a.json",
     {"field \"Prefab\"", "a data asset has none"}},
    {"ComponentOnADataAssetType",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentPalette"}]})"}},
     Load::Template,
     "templates/t.json",
     {"\"ContentPalette\" is not a component type"}},
    {"DuplicateId",
     {{"templates/t.json", R"({"name": "Door", "children": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/B\"", "id \"x\" is used twice"}},
    {"AmbiguousPath",
     {{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Partner": "Door/Panel"}],
         "children": [{"name": "Panel"}, {"name": "Panel"}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Partner\"", "ambiguous"}},
    {"InstanceCycle",
     {{"templates/t.json", R"({"name": "Door", "children": [{"template": "templates/t.json"}]})"}},
     Load::Template,
     "templates/t.json",
     {"cycle: templates/t.json -> templates/t.json"}},
    {"RequiredReferenceLeftNull",
     {{"templates/t.json", R"({"name": "Gate", "children": [{"name": "Latch",
         "components": [{"type": "ContentLatch", "Knob": null, "Hinges": [".", "."]}]}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Gate/Latch\": component ContentLatch: field \"Knob\": not set; the component needs a ContentKnob here"}},
    {"RequiredReferenceNotGiven",
     {{"scenes/s.json",
       R"({"objects": [{"name": "Gate", "components": [{"type": "ContentLatch", "Hinges": [".", "."]}]}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"object \"Gate\": component ContentLatch: field \"Knob\": not set"}},
    {"RequiredListTooShort",
     {{"templates/t.json", R"({"name": "Gate", "components": [{"type": "ContentKnob"},
         {"type": "ContentLatch", "Knob": ".", "Hinges": ["."]}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Hinges\": holds 1 entry; the component needs at least 2"}},
    {"RequiredListWithANullEntry",
     {{"templates/t.json", R"({"name": "Gate", "components": [{"type": "ContentKnob"},
         {"type": "ContentLatch", "Knob": ".", "Hinges": [".", null, "."]}]})"}},
     Load::Template,
     "templates/t.json",
     {"field \"Hinges[1]\": not set; the component needs a Transform here"}},
    {"OverrideThatClearsARequiredReference",
     {{"scenes/s.json", R"({"objects": [{"name": "Level", "children": [{"template": "templates/Latch.json",
         "overrides": {"Latch": {"ContentLatch": {"Knob": null}}}}]}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"object \"Level/Gate/Latch\": component ContentLatch: field \"Knob\": not set"}},
    {"RefusalInsideAReferencedTemplate",
     {{"scenes/s.json", R"({"objects": [{"template": "templates/Good.json"}, {"template": "templates/Bad.json"}]})"},
      {"templates/Bad.json", R"({"name": "Bad", "components": [{"type": "ContentLatch"}]})"}},
     Load::Scene,
     "scenes/s.json",
     {"templates/Bad.json: object \"Bad\": component ContentLatch: field \"Knob\""},
     "templates/Bad.json"},
    {"ObjectOnALayerTheProjectDoesNotName",
     {{"templates/t.json", R"({"name": "Door", "children": [{"name": "Zone", "layer": 10}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Zone\"", "field \"layer\"", "layer 10 has no name in the project settings"}},
    {"OverrideThatMovesAnObjectToANamelessLayer",
     {{"templates/t.json", R"({"name": "Door", "children": [{"template": "templates/Good.json",
         "overrides": {"Inner": {"layer": 3}}}]})"}},
     Load::Template,
     "templates/t.json",
     {"object \"Door/Good/Inner\"", "field \"layer\"", "layer 3 has no name"}},
    {"SceneLoadedAsATemplate",
     {{"scenes/s.json", R"({"objects": []})"}},
     Load::Template,
     "scenes/s.json",
     {"is a scene"}},
};

// ContentFixture already derives from ::testing::Test, so only the parameter interface is mixed
// in. GoogleTest builds a new fixture for each row, which gives it its own folder, world and
// library, and no row can lean on what another one loaded.
class BrokenContentTest : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// The order of the steps matters: the counts are taken before the load, compared before anything
// else is loaded, and the journal is read last, after frames have run.
TEST_P(BrokenContentTest, GivesOneClearErrorAndLeavesNothingBehind) {
    const BrokenCase& broken = GetParam();
    // The good files are only written here, not loaded. A row pulls them in by naming them, as
    // InstanceOfAMissingTemplate does: its first instance loads and its second fails, so the
    // finished one has to be taken back as well.
    for (const auto& [path, text] : GOOD_FILES) Write(path, text);
    for (const auto& [path, text] : broken.Files) Write(path, text);
    // Later checks compare with these counts and not with zero, so they hold whatever the fixture
    // itself has put into the world.
    const std::size_t objectsBefore = World().ObjectCount();
    const std::size_t scenesBefore = World().LoadedScenes().size();

    // Only a ContentError is turned into text. Any other exception leaves the lambda and fails the
    // test, and a load that succeeds yields an empty text, which then fails the prefix check too.
    const std::string error = ErrorOf([&] {
        // There is no default case, so a compiler that warns about unhandled enumerators can point
        // here when Load grows. The results are dropped because a row that gets one has already
        // failed.
        switch (broken.What) {
            case Load::Template: library.LoadTemplate(broken.Path); break;
            case Load::Scene: library.LoadScene(broken.Path); break;
            case Load::Asset: library.LoadAsset(broken.Path); break;
        }
    });

    // Messages carry the content folder's name in front of the path, so the expected start goes
    // through DisplayName too. The entries in Mentions need no such prefix, because they may stand
    // anywhere in the message.
    const std::string faultyFile = library.DisplayName(broken.FaultyFile ? broken.FaultyFile : broken.Path);
    // With a start position of 0, rfind tries only the very beginning: it gives 0 for a match and
    // npos otherwise, without searching the rest. The colon and space make sure the file name ends
    // there and is not just the start of a longer one.
    EXPECT_EQ(error.rfind(faultyFile + ": ", 0), 0u) << error;
    for (const std::string& mention : broken.Mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    // No frame has run since the load, so the objects must already be gone when the exception
    // arrives. Cleanup put off until the end of a frame would show up here as a higher count.
    EXPECT_EQ(World().ObjectCount(), objectsBefore) << "nothing of the failed load stays in the world";
    EXPECT_EQ(World().LoadedScenes().size(), scenesBefore);
    // A failed load must not spoil the files it touched. For the rows that use Good.json this
    // loads it again after the failure, and it must still answer to its own path. It stands after
    // the counts because this load is meant to succeed and keep what it creates.
    EXPECT_EQ(library.AssetPathOf(*library.LoadTemplate("templates/Good.json")), "templates/Good.json");
    // Hooks could still run late for objects that were queued and then dropped, so two frames pass
    // before the journal is read. The good template loaded just above is present as well, so its
    // components must not write to the journal either.
    test.Frames(2);
    EXPECT_TRUE(Journal().empty()) << "no hook ran for objects of the failed load";
}

// The row's Name becomes the last part of the test name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, so a new row needs a distinct name without
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContentTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const ::testing::TestParamInfo<BrokenCase>& test) { return std::string(test.param.Name); });

// Adds nothing to the fixture and exists to give the test its own suite name.
class ConfigurationCheckTest : public ContentFixture {};

// The counterpart to the rows about required references: here each latch has a knob and at least
// two hinges, none of them null, once through an instanced template with an override and once
// directly in the scene.
TEST_F(ConfigurationCheckTest, ACompleteConfigurationLoadsAndWakesUpInScenesAndInstances) {
    for (const auto& [path, text] : GOOD_FILES) Write(path, text);
    // The override gives only Hinges, so the latch keeps the Knob set in its template. Its paths
    // start at the scene's root, Level, while those in the template file start at Gate, and its
    // three entries take the place of the template's two. Own refers to itself with "." and lists
    // itself twice, which shows that the minimum of two counts entries and not different objects.
    Write("scenes/s.json", R"({"objects": [{"name": "Level", "children": [
        {"template": "templates/Latch.json", "overrides": {"Latch": {"ContentLatch": {"Hinges": ["Level/Gate", "Level/Gate", "Level/Gate/Knob"]}}}},
        {"name": "Own", "layer": "Bot", "components": [{"type": "ContentKnob"}, {"type": "ContentLatch", "Knob": ".", "Hinges": [".", "."]}]}]}]})");
    library.LoadScene("scenes/s.json");
    test.Frames(1);
    // The whole journal is compared, so an extra entry fails as well as a missing one. The latch
    // of the template itself has to stay silent, or Awake Latch would appear twice. The order is
    // that of the children in the scene file.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake Latch", "Awake Own"}));
}

// Separate suite for which paths the library accepts. Its tests also use the folder directly,
// because links cannot be made through Write.
class ContentPathTest : public ContentFixture {};

// The path handed over is plain and relative, with no ".." in it, so a check of its spelling alone
// would let it pass. Only following the link shows where the file really lies.
TEST_F(ContentPathTest, RefusesASymbolicLinkThatLeadsOutOfTheContentFolder) {
    // The target exists and holds a valid template, so the load would succeed if the link were
    // simply followed. That rules out a missing or malformed file as the cause of the error.
    Testing::TemporaryFolder outside;
    { std::ofstream(outside.Path() / "Secret.json") << R"({"name": "Secret"})"; }
    // The link is made inside templates, and creating a link does not create its parent folder.
    std::filesystem::create_directories(folder.Path() / "templates");
    std::filesystem::create_symlink(outside.Path(), folder.Path() / "templates" / "linked");

    const std::string error = ErrorOf([&] { library.LoadTemplate("templates/linked/Secret.json"); });

    EXPECT_NE(error.find("leads outside the content folder"), std::string::npos) << error;
    // Nothing was loaded before, so the count can be compared with zero here.
    EXPECT_EQ(World().ObjectCount(), 0u);
}

// Together with the test above this pins the rule to where a link leads, so refusing links
// altogether would fail here.
TEST_F(ContentPathTest, FollowsASymbolicLinkThatStaysInside) {
    Write("shared/Lamp.json", R"({"name": "Lamp"})");
    std::filesystem::create_directories(folder.Path() / "templates");
    std::filesystem::create_directory_symlink(folder.Path() / "shared", folder.Path() / "templates" / "shared");
    // The file is reached by the path through the link, not by shared/Lamp.json. A refusal would
    // throw out of this line and fail the test.
    EXPECT_EQ(library.LoadTemplate("templates/shared/Lamp.json")->GetName(), "Lamp");
}

// The spelling is judged, not the place it resolves to: a/../b.json would end up inside the folder
// and is refused all the same.
TEST_F(ContentPathTest, RefusesPathsThatAreNotPlainRelativeAssetPaths) {
    // In order: empty, absolute, a step up, a step to the current folder, an empty part between
    // two slashes, a backslash, and a drive letter.
    for (const char* path : {"", "/abs.json", "a/../b.json", "./a.json", "a//b.json", "a\\b.json", "C:/a.json"}) {
        const std::string error = ErrorOf([&] { library.LoadTemplate(path); });
        // None of these files was written, so a plain "file not found" would also be a
        // ContentError. Asking for "asset path" tells a refused spelling from a file that was
        // looked for and missed.
        EXPECT_NE(error.find("asset path"), std::string::npos) << path << ": " << error;
    }
}

}  // namespace

}  // namespace ContentTesting

namespace {

// Messages name a file by its content folder's name; one right below the root keeps its slash,
// so that it cannot be read as a folder below the current one.
TEST(ContentDisplayNameTest, NamesTheFolderSoThatItIsFoundAgain) {
    // This test stands outside the fixture because it picks the content folder itself. The world
    // is here only because the library's constructor takes one.
    Testing::TestWorld test;
    struct Case {
        const char* Folder;
        const char* Named;
    };
    // For /work/game/content only the last name is kept, which gives content/project.json. The
    // parent of /tmp is the root, so the slash stays and the result is /tmp/project.json. A slash
    // at the end must change neither, although the part after it is empty.
    for (const Case& c : {Case{"/tmp", "/tmp/project.json"}, Case{"/tmp/", "/tmp/project.json"},
                          Case{"/work/game/content", "content/project.json"}, Case{"content", "content/project.json"},
                          Case{"/work/game/content/", "content/project.json"}}) {
        // The folder is given at construction, so each case needs a library of its own. No
        // project.json is written anywhere: the name is worked out from the text alone.
        const Engine::ContentLibrary library(test.World(), c.Folder);
        EXPECT_EQ(library.DisplayName("project.json"), c.Named) << c.Folder;
    }
}

}  // namespace
