/*
 * Checks World::Instantiate, which copies an object with its children and components. Configured
 * values travel through Reflect: what a component visits there is copied, and the rest starts from
 * its default. References into the copied tree are redirected to their counterparts, while
 * references to objects outside it stay as they are. The tests also cover when hooks run, where a
 * copy is placed, copies started from inside a hook, and the refusal of unregistered component
 * types.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

struct Waypoint {
    Engine::Vector3 Position;
    int Weight = 1;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Weight", Weight);
    }
};

enum class Mode { Idle, Running };

// Holds one field of each kind that the copy has to handle, plus counters that show which hooks
// ran. Everything Reflect leaves out, such as pokes and starts, begins at its initial value in a
// copy.
class Configured : public Engine::Behaviour {
public:
    int Count = 3;
    std::string Label = "default";
    Mode CurrentMode = Mode::Idle;
    Ref<SceneObject> Partner;
    Ref<Engine::Transform> Anchor;
    std::vector<Ref<SceneObject>> Targets;
    std::vector<Waypoint> Route;
    Engine::BindableEvent<> OnPoke;
    int runtimeOnly = 0;  // not configured: a clone starts from the default
    std::vector<std::string>* journal = nullptr;
    int pokes = 0;

    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Count", Count);
        v.Field("Label", Label);
        // The numbers must match the enumerators' values, Idle 0 and Running 1.
        v.Enum("CurrentMode", CurrentMode, {{"Idle", 0}, {"Running", 1}});
        v.Field("Partner", Partner);
        v.Field("Anchor", Anchor);
        v.Field("Targets", Targets);
        v.Field("Route", Route);
        v.Field("OnPoke", OnPoke);
    }
    void Awake() override { awakeSawCount = Count; }
    void Start() override { ++starts; }
    void Poke() { ++pokes; }
    // -1 means that Awake has not run, which no Count used here could be mistaken for.
    int awakeSawCount = -1;
    int starts = 0;
};
ENGINE_REGISTER_TYPE(Configured);
// OnPoke stores its call by the name "Poke", so the method has to be registered under that name
// for the call to find it.
ENGINE_REGISTER_METHOD(Configured, Poke);

// Left out of the registry on purpose, to trigger the refusal in the last test.
class Unregistered : public Engine::Behaviour {};

// Copies another template from its creation hook, as a spawner in a level does.
class Spawner : public Engine::Behaviour {
public:
    Ref<SceneObject> Spawn;
    Ref<SceneObject> spawned;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("Spawn", Spawn); }
    void Awake() override {
        // Awake runs while the outer Instantiate is still at work, so this starts a second copy
        // inside the first. The test for an unset Spawn ends the chain: the parts of the spawned
        // tree carry a Spawner too, but with nothing to copy.
        if (Spawn) spawned = GetWorld().Instantiate(*Spawn.Get());
    }
};
ENGINE_REGISTER_TYPE(Spawner);

class ObjectClonerTest : public ::testing::Test {
protected:
    Engine::World& world() { return test.World(); }
    Testing::TestWorld test;
};

TEST_F(ObjectClonerTest, CopiesConfiguredFieldsAndRemapsReferencesIntoTheCopy) {
    auto outside = world().CreateObject("Outside");
    auto level = world().CreateTemplate("Level");
    auto door = world().CreateObject("Door", &level->GetTransform());
    door->SetTag("Door");
    door->SetLayer(9);
    door->GetTransform().SetLocalPosition({0, 0, 5});
    auto config = level->AddComponent<Configured>();
    config->Count = 7;
    config->Label = "copied";
    config->CurrentMode = Mode::Running;
    config->Partner = door;
    config->Anchor = Ref<Engine::Transform>(&door->GetTransform());
    config->Targets = {door, outside};
    config->Route = {{{1, 2, 3}, 4}};
    config->runtimeOnly = 99;
    // The call targets the template's own component. The copy has to redirect it like any other
    // reference into the tree, which the two pokes counters show at the end.
    config->OnPoke.AddPersistentCall(Ref<Engine::Object>(config.Get()), "Poke");

    auto copy = world().Instantiate(*level.Get());
    auto copied = copy->GetComponent<Configured>();
    ASSERT_TRUE(copied);
    // Fetched through the copy's own child, so the comparisons below do not depend on the
    // references under test.
    auto copiedDoor = Ref<SceneObject>(&copy->GetTransform().GetChild(0).GetSceneObject());
    EXPECT_EQ(copied->Count, 7);
    EXPECT_EQ(copied->awakeSawCount, 7);  // fields are in place before the creation hook
    EXPECT_EQ(copied->Label, "copied");
    EXPECT_EQ(copied->CurrentMode, Mode::Running);
    EXPECT_EQ(copied->runtimeOnly, 0);
    EXPECT_EQ(copied->Partner, copiedDoor);
    EXPECT_EQ(copied->Anchor, Ref<Engine::Transform>(&copiedDoor->GetTransform()));
    ASSERT_EQ(copied->Targets.size(), 2u);
    EXPECT_EQ(copied->Targets[0], copiedDoor);
    EXPECT_EQ(copied->Targets[1], outside);  // outside the copied tree: kept
    ASSERT_EQ(copied->Route.size(), 1u);
    EXPECT_EQ(copied->Route[0].Position, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(copied->Route[0].Weight, 4);
    EXPECT_EQ(copiedDoor->Tag(), "Door");
    EXPECT_EQ(copiedDoor->Layer(), 9);
    EXPECT_EQ(copiedDoor->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 5}));

    copied->OnPoke.Raise();
    EXPECT_EQ(copied->pokes, 1);  // bound to the copy, not the template
    EXPECT_EQ(config->pokes, 0);
}

TEST_F(ObjectClonerTest, TemplatesGetNoHooksAndCopiesStartBeforeTheirFirstFrame) {
    auto level = world().CreateTemplate("Level");
    auto config = level->AddComponent<Configured>();
    // Adding the component to a template did not run Awake, and the search on the next line passes
    // over templates too.
    EXPECT_EQ(config->awakeSawCount, -1);
    EXPECT_FALSE(world().FindObjectOfType<Configured>());

    // Given a component, Instantiate copies the whole object that carries it and returns the
    // matching component of the copy.
    auto copied = world().Instantiate(*config.Get());
    EXPECT_TRUE(copied->IsActiveAndEnabled());
    EXPECT_EQ(copied->starts, 0);
    // Start is put off until a frame runs, so its count goes from 0 to 1 here and not inside
    // Instantiate.
    test.Frames(1);
    EXPECT_EQ(copied->starts, 1);
    EXPECT_EQ(config->starts, 0);
    EXPECT_EQ(world().FindObjectOfType<Configured>(), copied);
}

TEST_F(ObjectClonerTest, PlacementFollowsParentOrGivenPose) {
    auto original = world().CreateTemplate("Piece");
    original->GetTransform().SetPosition({1, 0, 0});
    auto parent = world().CreateObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});

    EXPECT_EQ(world().Instantiate(*original.Get())->GetTransform().Position(), (Engine::Vector3{1, 0, 0}));
    // The original's position is taken as local to the parent: 10 + 1 = 11. The call above without
    // a parent keeps 1, and the one below replaces the position with the given pose.
    EXPECT_EQ(world().Instantiate(*original.Get(), &parent->GetTransform())->GetTransform().Position(),
              (Engine::Vector3{11, 0, 0}));
    auto placed = world().Instantiate(*original.Get(), Engine::Vector3{0, 5, 0}, Engine::Quaternion::Identity());
    EXPECT_EQ(placed->GetTransform().Position(), (Engine::Vector3{0, 5, 0}));
}

TEST_F(ObjectClonerTest, ACopyMadeFromACreationHookLeavesTheOuterCopysCounterpartsIntact) {
    auto spawn = world().CreateTemplate("Spawn");
    // Twenty parts give the inner copy far more objects than the outer one. Bookkeeping shared by
    // the two would be disturbed before the outer copy looks up the component it must return.
    for (int i = 0; i < 20; ++i) world().CreateObject("Part", &spawn->GetTransform())->AddComponent<Spawner>();
    auto spawner = world().CreateTemplate("Spawner")->AddComponent<Spawner>();
    spawner->Spawn = spawn;

    auto copied = world().Instantiate(*spawner.Get());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, spawner);
    // The name shows that the result belongs to the outer copy, since the Spawners of the inner
    // one sit on objects called "Part".
    EXPECT_EQ(copied->GetName(), "Spawner");
    EXPECT_FALSE(world().IsTemplate(copied->GetSceneObject()));
    ASSERT_TRUE(copied->spawned);
    EXPECT_EQ(copied->spawned->GetName(), "Spawn");
    EXPECT_EQ(copied->spawned->GetTransform().ChildCount(), 20u);
}

TEST_F(ObjectClonerTest, AnUnregisteredComponentStopsTheCopyBeforeAnythingIsMade) {
    auto original = world().CreateTemplate("Broken");
    // The offending component sits on a child, so checking only the root would miss it and leave a
    // partial copy behind.
    world().CreateObject("Child", &original->GetTransform())->AddComponent<Unregistered>();
    // Counted after the original is built, so any object made by the refused copy would show up as
    // a difference.
    const std::size_t before = world().ObjectCount();
    try {
        world().Instantiate(*original.Get());
        FAIL() << "expected the copy to be refused";
    } catch (const std::logic_error& error) {
        // The message must give the path from the root as well as the type name, so that the
        // component can be found in a large tree.
        EXPECT_NE(std::string(error.what()).find("Broken/Child"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Unregistered"), std::string::npos) << error.what();
    }
    EXPECT_EQ(world().ObjectCount(), before);
}

}  // namespace
