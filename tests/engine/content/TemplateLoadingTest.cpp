/*
 * Writes small JSON templates and assets into the fixture's content folder, loads them by path
 * through its library and checks the objects that come out. A load yields a template: a tree the
 * world keeps apart from its scenes, with properties, components and references filled in. Later
 * tests build on this with nested instances and overrides, references between files, event
 * bindings and cycles. A path stands for one loaded object throughout, so references from
 * different files meet in the same one. Files have to be written before the load that reaches
 * them.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using Engine::Ref;
using Engine::SceneObject;

namespace ContentTesting {

namespace {

// Shares the door file between the tests. WriteDoor only puts it on disk, so a test still has to
// load it.
class TemplateLoadingTest : public ContentFixture {
protected:
    // A door with a panel child, the panel referring back up and to its sibling by id.
    void WriteDoor() {
        // References name their target in three ways: by a path that starts with the root's name
        // (Door/Panel), by an id declared in the file (#hinge) or as the object itself (.). The
        // root and Panel both point at objects that come later in the text, so these references
        // can only be resolved once their targets exist.
        Write("templates/Door.json", R"({
          "name": "Door", "tag": "Door", "layer": "HitZone",
          "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
          "components": [{"type": "ContentProbe", "Count": 7, "Partner": "Door/Panel", "Anchor": "Door/Hinge"}],
          "children": [
            {"name": "Panel", "active": false,
             "components": [{"type": "ContentProbe", "Partner": "Door", "Buddy": "#hinge", "Label": "panel"},
                            {"type": "ContentKnob", "enabled": false}]},
            {"name": "Hinge", "id": "hinge", "components": [{"type": "ContentProbe", "Buddy": ".:ContentProbe"}]}
          ]
        })");
    }
};

TEST_F(TemplateLoadingTest, BuildsTheTreeWithPropertiesComponentsAndReferencesInsideTheFile) {
    WriteDoor();
    Ref<SceneObject> door = library.LoadTemplate("templates/Door.json");

    ASSERT_TRUE(door);
    EXPECT_TRUE(World().IsTemplate(*door));
    EXPECT_EQ(door->Tag(), "Door");
    // The file gives the layer by name and the object holds its number; HitZone is 8.
    EXPECT_EQ(door->Layer(), 8);
    EXPECT_EQ(door->GetTransform().LocalPosition(), Engine::Vector3(1, 2, 3));
    // The file holds Euler angles but the transform a quaternion, so the check allows a small
    // angle between the two instead of asking for equality.
    EXPECT_LT(Engine::Quaternion::Angle(door->GetTransform().LocalRotation(), Engine::Quaternion::Euler(0, 90, 0)),
              1e-3f);
    EXPECT_EQ(door->GetTransform().LocalScale(), Engine::Vector3(2, 2, 2));
    // An assertion that stops the test, because the lines below take children 0 and 1 without
    // checking.
    ASSERT_EQ(door->GetTransform().ChildCount(), 2u);

    SceneObject& panel = door->GetTransform().GetChild(0).GetSceneObject();
    SceneObject& hinge = door->GetTransform().GetChild(1).GetSceneObject();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(panel.GetComponent<ContentKnob>()->Enabled());

    auto root = door->GetComponent<ContentProbe>();
    EXPECT_EQ(root->Count, 7);
    EXPECT_EQ(root->Label, "default") << "absent fields keep their constructed values";
    // Partner and Anchor are both written as plain object paths. The type of the field decides
    // what is stored: the object itself for Partner, its transform for Anchor.
    EXPECT_TRUE(root->Partner == Ref<SceneObject>(&panel));
    EXPECT_TRUE(root->Anchor == Ref<Engine::Transform>(&hinge.GetTransform()));
    auto panelProbe = panel.GetComponent<ContentProbe>();
    EXPECT_TRUE(panelProbe->Partner == door);
    EXPECT_TRUE(panelProbe->Buddy == hinge.GetComponent<ContentProbe>())
        << "a component field takes the first fitting one";
    // Hinge names itself with a dot and spells out the component after the colon, so its probe
    // ends up referring to itself.
    EXPECT_TRUE(hinge.GetComponent<ContentProbe>()->Buddy == hinge.GetComponent<ContentProbe>());

    EXPECT_TRUE(Journal().empty()) << "templates receive no hooks";
    // A template is not a scene root, so loading one leaves the scenes empty.
    EXPECT_EQ(SceneRootCount(), 0u);
}

TEST_F(TemplateLoadingTest, LoadsEachFileOnce) {
    WriteDoor();
    Ref<SceneObject> first = library.LoadTemplate("templates/Door.json");
    // Counted after the first load. An unchanged count shows that the second load builds nothing,
    // which equal references alone would not prove.
    const std::size_t objects = World().ObjectCount();
    EXPECT_TRUE(library.LoadTemplate("templates/Door.json") == first);
    EXPECT_EQ(World().ObjectCount(), objects);
}

TEST_F(TemplateLoadingTest, InstancesCopyATemplateAndApplyTheirOverrides) {
    WriteDoor();
    // Keys beside "template" change the root of the copy or add to it: a name, a position, a Sign
    // child, a ContentKnob. Keys under "overrides" are paths from the copy's root, with a dot for
    // the root itself. Sign is both added and overridden, so added children must be in place
    // before overrides are applied. The Buddy value, in contrast, is a reference and starts from
    // the root of this file, Corridor.
    Write("templates/Corridor.json", R"({
      "name": "Corridor",
      "components": [{"type": "ContentProbe", "Partner": "Corridor/Exit/Panel", "Buddy": "#exit"}],
      "children": [
        {"template": "templates/Door.json", "name": "Exit", "id": "exit",
         "transform": {"position": [0, 0, 10]},
         "children": [{"name": "Sign"}],
         "components": [{"type": "ContentKnob"}],
         "overrides": {
           ".": {"tag": "Untagged"},
           "Panel": {"active": true, "ContentProbe": {"Label": "overridden", "Buddy": "Corridor/Exit/Hinge"},
                     "ContentKnob": {"Presses": 4}},
           "Sign": {"layer": "Bot"}
         }}
      ]
    })");
    Ref<SceneObject> corridor = library.LoadTemplate("templates/Corridor.json");
    // The corridor has already brought the door in, so this returns the template the instance was
    // copied from, and the last checks can compare the two.
    Ref<SceneObject> door = library.LoadTemplate("templates/Door.json");

    SceneObject& exit = corridor->GetTransform().GetChild(0).GetSceneObject();
    EXPECT_EQ(exit.GetName(), "Exit");
    EXPECT_EQ(exit.Tag(), "Untagged");
    EXPECT_EQ(exit.Layer(), 8) << "properties not overridden come from the template";
    // The given position replaces the door's (1, 2, 3), while the scale checked next is absent
    // from the instance and stays as the door has it.
    EXPECT_EQ(exit.GetTransform().LocalPosition(), Engine::Vector3(0, 0, 10));
    EXPECT_EQ(exit.GetTransform().LocalScale(), Engine::Vector3(2, 2, 2)) << "only the given transform keys change";
    EXPECT_TRUE(exit.GetComponent<ContentKnob>());
    // Panel and Hinge come from the door and Sign is appended after them, which puts Sign at index
    // 2.
    ASSERT_EQ(exit.GetTransform().ChildCount(), 3u);
    EXPECT_EQ(exit.GetTransform().GetChild(2).GetSceneObject().Layer(), 14);

    SceneObject& panel = exit.GetTransform().Find("Panel")->GetSceneObject();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<ContentProbe>()->Label, "overridden");
    EXPECT_EQ(panel.GetComponent<ContentKnob>()->Presses, 4);
    EXPECT_FALSE(panel.GetComponent<ContentKnob>()->Enabled()) << "copies keep a disabled behaviour disabled";
    SceneObject& hinge = exit.GetTransform().Find("Hinge")->GetSceneObject();
    EXPECT_TRUE(panel.GetComponent<ContentProbe>()->Buddy == hinge.GetComponent<ContentProbe>());
    EXPECT_TRUE(panel.GetComponent<ContentProbe>()->Partner == Ref<SceneObject>(&exit))
        << "references inside the copied template point into the copy";

    auto corridorProbe = corridor->GetComponent<ContentProbe>();
    // The path runs through Exit, the name given to the instance, and on into an object that
    // exists only because of the copy.
    EXPECT_TRUE(corridorProbe->Partner == Ref<SceneObject>(&panel));
    // The id stands on the instance itself. Buddy is a probe field, so it takes the probe that was
    // copied from the door's root.
    EXPECT_TRUE(corridorProbe->Buddy == exit.GetComponent<ContentProbe>());

    SceneObject& originalPanel = door->GetTransform().Find("Panel")->GetSceneObject();
    EXPECT_FALSE(originalPanel.ActiveSelf()) << "overrides change the copy, not the template";
    EXPECT_EQ(originalPanel.GetComponent<ContentProbe>()->Label, "panel");
}

TEST_F(TemplateLoadingTest, ATemplateWhoseRootIsAnInstanceStaysATemplate) {
    WriteDoor();
    Write("templates/RedDoor.json", R"({"template": "templates/Door.json", "name": "RedDoor",
                                        "overrides": {".": {"ContentProbe": {"Label": "red"}}}})");
    Ref<SceneObject> red = library.LoadTemplate("templates/RedDoor.json");
    EXPECT_TRUE(World().IsTemplate(*red));
    EXPECT_EQ(red->GetName(), "RedDoor");
    EXPECT_EQ(red->GetComponent<ContentProbe>()->Label, "red");
    EXPECT_EQ(red->GetComponent<ContentProbe>()->Count, 7);
    // Building the root from another template must neither leave a copy in the scenes nor run its
    // hooks, just as for a tree written out in full.
    EXPECT_EQ(SceneRootCount(), 0u);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(TemplateLoadingTest, ReferencesOtherFilesByAssetPath) {
    WriteDoor();
    // Warm leads to Cold and Cold back to Warm. The load can end only because a path met again
    // gives the asset already begun instead of starting it over.
    Write("assets/Warm.json", R"({"type": "ContentPalette", "Title": "warm", "Colors": [[1, 0.5, 0, 1]],
                                  "Next": "assets/Cold.json", "Prefab": "templates/Door.json"})");
    Write("assets/Cold.json", R"({"type": "ContentPalette", "Title": "cold", "Next": "assets/Warm.json"})");
    // One template path serves fields of different types: the root object for Partner, its probe
    // for Buddy and, named after the colon, its transform for Anchor.
    Write("templates/Hall.json", R"({"name": "Hall", "components": [
        {"type": "ContentProbe", "Palette": "assets/Warm.json", "Partner": "templates/Door.json",
         "Buddy": "templates/Door.json", "Anchor": "templates/Door.json:Transform"}]})");

    // Loading the hall brings in all it refers to. The loads below then fetch what is already
    // there, so equality shows that the objects are shared.
    auto probe = library.LoadTemplate("templates/Hall.json")->GetComponent<ContentProbe>();
    Ref<SceneObject> door = library.LoadTemplate("templates/Door.json");
    auto warm = library.LoadAsset<ContentPalette>("assets/Warm.json");
    auto cold = library.LoadAsset<ContentPalette>("assets/Cold.json");

    EXPECT_TRUE(probe->Palette == warm);
    // The asset gets its name from the file, without folder and extension; Title is an ordinary
    // field.
    EXPECT_EQ(warm->GetName(), "Warm");
    EXPECT_EQ(warm->Colors, std::vector<Engine::Color>{Engine::Color(1, 0.5f, 0, 1)});
    EXPECT_TRUE(warm->Next == cold);
    EXPECT_TRUE(cold->Next == warm) << "assets may refer to each other";
    // Each asset is told once that it is loaded, in spite of the cycle and the repeated requests.
    EXPECT_EQ(warm->loadedCount, 1);
    EXPECT_EQ(cold->loadedCount, 1);
    EXPECT_TRUE(warm->Prefab == door);
    EXPECT_TRUE(probe->Partner == door);
    EXPECT_TRUE(probe->Buddy == door->GetComponent<ContentProbe>());
    EXPECT_TRUE(probe->Anchor == Ref<Engine::Transform>(&door->GetTransform()));
}

TEST_F(TemplateLoadingTest, BindsEventsToRegisteredMethodsThatTakeTheArgumentsOrNothing) {
    // The first target is an object, the second a component on it, and both lead to the same knob.
    // Turn receives the raised value while Press is called without it. The entry with a null
    // target neither stops the load nor the calls before it.
    Write("templates/Switch.json", R"({"name": "Switch",
      "components": [{"type": "ContentProbe", "OnSignal": [
          {"target": "Switch/Lamp", "method": "Turn"},
          {"target": "Switch/Lamp:ContentKnob", "method": "Press"},
          {"target": null, "method": "Press"}]}],
      "children": [{"name": "Lamp", "components": [{"type": "ContentKnob"}]}]})");
    // The event is raised on an instance, so the bindings must have followed the copy: the knob
    // checked is the one on the copied lamp.
    Ref<SceneObject> copy = World().Instantiate(*library.LoadTemplate("templates/Switch.json"));
    auto knob = copy->GetTransform().GetChild(0).GetSceneObject().GetComponent<ContentKnob>();

    copy->GetComponent<ContentProbe>()->OnSignal.Raise(5);

    EXPECT_EQ(knob->Turned, 5);
    EXPECT_EQ(knob->Presses, 1);
}

TEST_F(TemplateLoadingTest, TemplatesThatReferToEachOtherLoadWhileInstanceCyclesAreRefused) {
    Write("templates/A.json",
          R"({"name": "A", "components": [{"type": "ContentProbe", "Partner": "templates/B.json"}]})");
    Write("templates/B.json",
          R"({"name": "B", "components": [{"type": "ContentProbe", "Partner": "templates/A.json"}]})");
    // Partner is a mere reference, so each template can point at the other without needing it to
    // be complete.
    Ref<SceneObject> a = library.LoadTemplate("templates/A.json");
    Ref<SceneObject> b = library.LoadTemplate("templates/B.json");
    EXPECT_TRUE(a->GetComponent<ContentProbe>()->Partner == b);
    EXPECT_TRUE(b->GetComponent<ContentProbe>()->Partner == a);

    // A child made from a template needs that template finished before it can be copied. C would
    // need D and D would need C, so neither could ever be completed.
    Write("templates/C.json", R"({"name": "C", "children": [{"template": "templates/D.json"}]})");
    Write("templates/D.json", R"({"name": "D", "children": [{"template": "templates/C.json"}]})");
    // The message lists the chain of files from the first one to the one that repeats.
    const std::string error = ErrorOf([&] { library.LoadTemplate("templates/C.json"); });
    EXPECT_NE(error.find("templates/C.json -> templates/D.json -> templates/C.json"), std::string::npos) << error;
}

}  // namespace

}  // namespace ContentTesting
