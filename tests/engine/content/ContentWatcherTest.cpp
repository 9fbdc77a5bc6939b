/*
 * Changes files on disk and checks what the content watcher does with objects that are already
 * loaded. Each test writes a new version of a file, lets the watcher poll, either directly or by
 * running frames, and then looks at the references it took before the change. A good version must
 * appear in the same root or asset, while a bad one must leave the old state and log a warning.
 * The last suite adds a template instanced by another one, where a change to the inner file has to
 * reach the outer one.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/content/ContentWatcher.h"
#include "engine/content/IContentReloadHandler.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace ContentTesting {

namespace {

// Version 1 of a door: the root's probe names the root and the hinge child.
constexpr const char* DOOR_V1 = R"({
  "name": "Door",
  "components": [{"type": "ContentProbe", "Count": 1, "Partner": "Door", "Anchor": "Door/Hinge"}],
  "children": [{"name": "Hinge"}]
})";
// Version 2: another count and child, a tag, and the root's probe naming the root's transform.
constexpr const char* DOOR_V2 = R"({
  "name": "Door", "tag": "Door",
  "transform": {"position": [0, 0, 4]},
  "components": [{"type": "ContentProbe", "Count": 2, "Partner": "Door", "Anchor": "Door"},
                 {"type": "ContentKnob"}],
  "children": [{"name": "Latch", "children": [{"name": "Bolt"}]}]
})";

class ContentWatcherTest : public ContentFixture {
protected:
    // The door is written and loaded before the watcher is made, which is why a first poll reports
    // nothing. Files written later count as changed, even if they are loaded before that poll.
    ContentWatcherTest() {
        Write("templates/Door.json", DOOR_V1);
        door = library.LoadTemplate("templates/Door.json");
        hinge = door->GetTransform().Find("Hinge")->GetSceneObjectRef();
        auto added = std::make_unique<Engine::ContentWatcher>(library);
        // The world takes over ownership in the next line, so the plain pointer is taken first. It
        // stays valid as long as the world keeps the system.
        watcher = added.get();
        World().AddSystem(std::move(added));
    }

    Ref<SceneObject> door;
    // Taken from version 1, whose child is missing in version 2. It therefore tells whether the
    // old children are still there: true after a refused reload, false after a good one.
    Ref<SceneObject> hinge;
    Engine::ContentWatcher* watcher = nullptr;
};

// The root is the one object that must survive, since others hold references to it. Its tag,
// transform, components and children are all expected to come from the new file.
TEST_F(ContentWatcherTest, AChangedTemplateIsReloadedIntoTheRootThatHoldersKeep) {
    EXPECT_TRUE(watcher->Poll().empty()) << "nothing changed yet";
    Write("templates/Door.json", DOOR_V2);
    EXPECT_EQ(watcher->Poll(), (std::vector<std::string>{"templates/Door.json"}));

    ASSERT_TRUE(door) << "the root keeps its identity";
    EXPECT_TRUE(World().IsTemplate(*door));
    EXPECT_EQ(door->Tag(), "Door");
    EXPECT_FLOAT_EQ(door->GetTransform().LocalPosition().z, 4);
    const Ref<ContentProbe> probe = door->GetComponent<ContentProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->Count, 2);
    EXPECT_TRUE(door->GetComponent<ContentKnob>());
    EXPECT_TRUE(probe->Partner == door) << "a reference to the new root names the kept one";
    // In version 1 the anchor named the hinge's transform. Version 2 names the root, so this must
    // be the transform of the kept root and not that of a root made while reading the file.
    EXPECT_EQ(probe->Anchor.Get(), &door->GetTransform());
    EXPECT_FALSE(hinge) << "the old child is gone";
    ASSERT_EQ(door->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(door->GetTransform().GetChild(0).GetSceneObject().Path(), "Door/Latch");
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info, "reloaded"));

    // Copies are made from the new version, their references inside the copy.
    test.Frames(1);
    const Ref<SceneObject> copy = World().Instantiate(*door);
    const Ref<ContentProbe> copied = copy->GetComponent<ContentProbe>();
    EXPECT_EQ(copied->Count, 2);
    EXPECT_TRUE(copied->Partner == copy);
    EXPECT_TRUE(copy->GetTransform().Find("Latch/Bolt"));
    test.Frames(1);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

// The three texts fail in different ways: a field of the wrong kind, an instance of a file that
// does not exist, and text that is not JSON.
TEST_F(ContentWatcherTest, AFileThatNoLongerLoadsKeepsThePreviousVersionAndLogsItsError) {
    const std::size_t objects = World().ObjectCount();
    for (const char* broken :
         {R"({"name": "Door", "components": [{"type": "ContentProbe", "Count": "many"}]})",
          R"({"name": "Door", "children": [{"template": "templates/Missing.json"}]})", "{ not json"}) {
        Write("templates/Door.json", broken);
        // The path is reported although the reload failed: Poll lists what changed, not what was
        // loaded.
        EXPECT_EQ(watcher->Poll().size(), 1u) << broken;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "templates/Door.json")) << broken;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "the previous version stays")) << broken;
        ASSERT_TRUE(door);
        EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 1) << broken;
        EXPECT_TRUE(hinge) << broken;
        // Without this the warning of one round would satisfy the checks of the next.
        test.LogLines().Clear();
    }
    // The frame gives objects whose removal was put off the chance to go before they are counted.
    test.Frames(1);
    EXPECT_EQ(World().ObjectCount(), objects) << "a failed reload leaves nothing behind";
    // Mended, it loads.
    Write("templates/Door.json", DOOR_V2);
    watcher->Poll();
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 2);
}

// Fifty frames have to stay below a second and 65 have to reach it. The poll may fall anywhere in
// the 15 frames between, so the test does not depend on the exact one.
TEST_F(ContentWatcherTest, PollsOnceASecondOfRealTime) {
    Write("templates/Door.json", DOOR_V2);
    test.Frames(50);
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 1) << "not yet a second";
    test.Frames(15);
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 2);
}

// Claims the files under assets/ and journals them; throws for the one named "Broken".
class AssetHandler final : public Engine::IContentReloadHandler {
public:
    // The result says whether the file belongs to this handler: false passes it on, true claims
    // it. An exception also counts as a failed reload, which the watcher turns into a warning.
    // Broken.json throws before it is noted, so it never appears in seen.
    bool Reload(std::string_view path) override {
        if (!path.starts_with("assets/")) return false;
        if (path.ends_with("Broken.json")) throw std::runtime_error(std::string(path) + ": does not load");
        seen.emplace_back(path);
        return true;
    }
    std::vector<std::string> seen;
};

TEST_F(ContentWatcherTest, HandlersHearTheFilesTheyKeepBeforeTheTemplates) {
    AssetHandler handler;
    watcher->AddHandler(handler);
    Write("assets/Palette.json", R"({"type": "ContentPalette"})");
    Write("assets/Broken.json", "{}");
    Write("templates/Door.json", DOOR_V2);
    Write("notes.txt", "not content");
    // The list is sorted by path and not by time of writing, as Palette.json was written first.
    // The text file is left out.
    EXPECT_EQ(watcher->Poll(),
              (std::vector<std::string>{"assets/Broken.json", "assets/Palette.json", "templates/Door.json"}));
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"assets/Palette.json"}));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning,
                                         "assets/Broken.json: does not load; the previous version stays"));
    // The exception from the handler must not keep the door, which comes later in the list, from
    // being reloaded.
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 2);
    // The handler is a local and the watcher lives on with the fixture's world, so it has to be
    // taken out before the test ends.
    watcher->RemoveHandler(handler);
    Write("assets/Palette.json", R"({"type": "ContentPalette", "Name": "x"})");
    watcher->Poll();
    EXPECT_EQ(handler.seen.size(), 1u);
}

TEST_F(ContentWatcherTest, AChangedDataAssetIsReadAgainIntoTheSameAssetUnlessTheNewVersionFails) {
    Write("assets/Palette.json", R"({"type": "ContentPalette", "Title": "day", "Colors": [[1, 0, 0]]})");
    const Ref<ContentPalette> palette = library.LoadAsset<ContentPalette>("assets/Palette.json");
    // Uses up the change that writing the palette made, so each case below starts from a file the
    // watcher already knows.
    watcher->Poll();
    struct Case {
        const char* Text;
        const char* Title;    // what the asset holds afterwards
        const char* Warning;  // in the warning, or null for a reload
    };
    // Only the first case loads. The others must leave its title and its two colours alone, even
    // the second, which is valid JSON with a title of its own and no colours: a version that is
    // refused late may not leave half of its fields behind.
    const Case cases[] = {
        {R"({"type": "ContentPalette", "Title": "night", "Colors": [[0, 0, 1], [0, 0, 0]]})", "night", nullptr},
        {R"({"type": "ContentPalette", "Title": ""})", "night", "a palette needs a title"},
        {R"({"type": "ContentPalette", "Title": "dusk", "Next": "assets/Missing.json"})", "night", "Missing.json"},
        {R"({"type": "ContentProbe"})", "night", "assets/Palette.json"},
        {R"({"name": "Palette"})", "night", "no data asset now"},
    };
    for (const Case& testCase : cases) {
        Write("assets/Palette.json", testCase.Text);
        watcher->Poll();
        ASSERT_TRUE(palette) << testCase.Text;
        EXPECT_EQ(palette->Title, testCase.Title) << testCase.Text;
        EXPECT_EQ(palette->Colors.size(), 2u) << testCase.Text;
        if (testCase.Warning)
            EXPECT_TRUE(this->test.LogLines().Contains(Engine::LogLevel::Warning, testCase.Warning)) << testCase.Text;
        else
            EXPECT_EQ(this->test.LogLines().Count(Engine::LogLevel::Warning), 0u) << testCase.Text;
        this->test.LogLines().Clear();
    }
    // The load, the first poll (the file is newer than the watcher) and the one good version.
    EXPECT_EQ(palette->loadedCount, 3);
}

// A reload replaces the components of the root, so a reference from elsewhere to one of them would
// be left without its target. A reference to the root itself is harmless because the root is kept.
TEST_F(ContentWatcherTest, ATemplateWhosePartsOtherContentNamesIsNotReloaded) {
    // A template naming a component of the door's root, and an asset naming the door's root.
    Write(
        "templates/Frame.json",
        R"({"name": "Frame", "components": [{"type": "ContentProbe", "Buddy": "templates/Door.json:ContentProbe"}]})");
    library.LoadTemplate("templates/Frame.json");
    Write("assets/Palette.json", R"({"type": "ContentPalette", "Prefab": "templates/Door.json"})");
    library.LoadAsset("assets/Palette.json");
    // Takes in the two files just written and drops their messages, so the log holds only what the
    // door's change causes.
    watcher->Poll();
    test.LogLines().Clear();

    Write("templates/Door.json", DOOR_V2);
    watcher->Poll();
    EXPECT_TRUE(test.LogLines().Contains(
        Engine::LogLevel::Warning,
        "\"Frame (ContentTesting::ContentProbe)\" refers to \"Door (ContentTesting::ContentProbe)\" inside it"))
        << (test.LogLines().Entries.empty() ? "" : test.LogLines().Entries.back().Message);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "restart the game"))
        << (test.LogLines().Entries.empty() ? "" : test.LogLines().Entries.back().Message);
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 1) << "the previous version stays";
    EXPECT_TRUE(hinge);

    // Naming only the root, as the palette does, lets it reload.
    Write("templates/Frame.json", R"({"name": "Frame"})");
    // Once this is reloaded, the frame has no probe any more, and with it goes the one reference
    // that held the door back.
    watcher->Poll();
    // The text is the same as before, but the refused poll has already reported that change, so
    // the file is written again to count as a new one.
    Write("templates/Door.json", DOOR_V2);
    watcher->Poll();
    EXPECT_EQ(door->GetComponent<ContentProbe>()->Count, 2);
    EXPECT_TRUE(library.LoadAsset<ContentPalette>("assets/Palette.json")->Prefab == door);
}

// A hinge whose probe names its own pin, and a door that instances it under an override.
std::string Hinge(int count) {
    return R"({"name": "Hinge", "components": [{"type": "ContentProbe", "Count": )" + std::to_string(count) +
           R"(, "Anchor": "Hinge/Pin"}], "children": [{"name": "Pin"}]})";
}
// The label is put between the quotes as it is, so it must not contain a quote or a backslash.
std::string DoorWithHinge(const std::string& label) {
    return R"({"name": "Door", "children": [{"template": "templates/parts/Hinge.json", "name": "Hinge",
               "overrides": {".": {"ContentProbe": {"Label": ")" +
           label + R"("}}}}]})";
}

class InstancedTemplateWatchTest : public ContentWatcherTest {
protected:
    // The base constructor has already loaded version 1 of the door, so this one swaps it by way
    // of a reload. The poll leaves door pointing at a root that instances the hinge, and clearing
    // the log hides the messages of that step.
    InstancedTemplateWatchTest() {
        Write("templates/parts/Hinge.json", Hinge(1));
        Write("templates/Door.json", DoorWithHinge("first"));
        watcher->Poll();
        test.LogLines().Clear();
    }
    // The probes on the hinge of a fresh copy of the door, whose pin their anchors must name.
    std::vector<Ref<ContentProbe>> CopiedHingeProbes(Ref<SceneObject>& copy) {
        // The copy is handed back through the parameter so that the caller holds it while it looks
        // at the probes.
        copy = World().Instantiate(*door);
        Engine::Transform* hingeCopy = copy->GetTransform().Find("Hinge");
        // An empty list makes the caller's size check fail, where going on would follow a null
        // pointer.
        if (!hingeCopy) return {};
        std::vector<Ref<ContentProbe>> probes;
        // Collects each probe on the hinge and not just the first, so an old one left beside its
        // replacement shows up as a second entry.
        hingeCopy->GetSceneObject().GetComponents(probes);
        return probes;
    }
};

TEST_F(InstancedTemplateWatchTest, TemplatesChangedTogetherReloadAsOneChangeInTheFrame) {
    // The door sorts before its hinge, and the frame's poll frees nothing before its end.
    Write("templates/parts/Hinge.json", Hinge(2));
    Write("templates/Door.json", DoorWithHinge("second"));
    // Lets the timed poll happen inside a frame instead of calling it directly; 65 frames are
    // enough, as PollsOnceASecondOfRealTime shows.
    test.Frames(65);
    Ref<SceneObject> copy;
    const std::vector<Ref<ContentProbe>> probes = CopiedHingeProbes(copy);
    ASSERT_EQ(probes.size(), 1u) << "only the hinge's new probe, not the one the reload replaced";
    EXPECT_EQ(probes[0]->Count, 2) << "the door copies the hinge's new version";
    EXPECT_EQ(probes[0]->Label, "second") << "the door's override lands on the live probe";
    ASSERT_TRUE(probes[0]->Anchor);
    EXPECT_EQ(probes[0]->Anchor->GetSceneObject().Path(), "Door/Hinge/Pin") << "inside the copy";
    // One more frame runs after the copy was made, so that errors which appear only while it is
    // live reach the log before it is checked.
    test.Frames(1);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(InstancedTemplateWatchTest, AChangedTemplateReloadsTheTemplatesThatInstanceIt) {
    Write("templates/parts/Hinge.json", Hinge(3));
    // Only the file that changed is returned. That the door was reloaded along with it can be seen
    // only in the log.
    EXPECT_EQ(watcher->Poll(), (std::vector<std::string>{"templates/parts/Hinge.json"}));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info,
                                         "reloaded " + folder.Path().filename().string() + "/templates/Door.json"));
    Ref<SceneObject> copy;
    const std::vector<Ref<ContentProbe>> probes = CopiedHingeProbes(copy);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->Count, 3);
    EXPECT_EQ(probes[0]->Label, "first") << "the door's own file as it was";

    // A hinge that no longer loads leaves the door copying the version in use.
    Write("templates/parts/Hinge.json", "{ not json");
    watcher->Poll();
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "templates/parts/Hinge.json"));
    // The copy is made anew here, after the failed poll. With at, an empty list throws and fails
    // the test instead of reading past the end.
    EXPECT_EQ(CopiedHingeProbes(copy).at(0)->Count, 3);
}

}  // namespace

}  // namespace ContentTesting
