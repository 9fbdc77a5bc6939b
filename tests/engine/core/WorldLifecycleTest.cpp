/*
 * Pins down the order in which the world calls behaviour hooks and the moment at which objects,
 * components and scenes really go away. Recorder behaviours write "name.hook" entries into the
 * fixture's journal, which tests clear after setup so that the comparison covers just the step
 * under test. Adding a component to an active object runs Awake and OnEnable at once, while Start
 * waits for the next frame. Small helper behaviours destroy, unload or throw from inside hooks, to
 * show that the rest of the frame still runs.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

// Writes "<name>.<hook>" into a shared journal for every hook it receives.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::vector<std::string>& sharedJournal) : journal(sharedJournal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // The prefix is the name of the object that carries the component, which lets one journal tell
    // several recorders apart.
    void Note(const char* hook) { journal.push_back(GetName() + "." + hook); }
    std::vector<std::string>& journal;
};

class Throwing : public Engine::Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Marker : public Engine::Behaviour {};

// Asks for another object's destruction while it is being destroyed itself.
class TakesPartnerAlong : public Engine::Behaviour {
public:
    Ref<SceneObject> Partner;
    // By then the partner may itself be part of what is being freed, so the world has to cope with
    // a request that comes too late.
    void OnDestroy() override { GetWorld().Destroy(Partner); }
};

// Unloads a scene from its per-frame hook, once.
class SceneUnloader : public Engine::Behaviour {
public:
    Engine::Scene* Target = nullptr;
    void Update() override {
        // The pointer is cleared before the unload starts, so later frames cannot reach for a
        // scene that no longer exists.
        if (Target) GetWorld().UnloadScene(*std::exchange(Target, nullptr));
    }
};

class WorldLifecycleTest : public ::testing::Test {
protected:
    Ref<SceneObject> Make(const std::string& name, Engine::Transform* parent = nullptr) {
        return world().CreateObject(name, parent);
    }
    Engine::World& world() { return test.World(); }
    // Fixed steps only where a test asks for them, so journals stay short.
    WorldLifecycleTest() { world().Time().SetFixedDeltaTime(1000); }

    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    Testing::TestWorld test;
};

TEST_F(WorldLifecycleTest, LoadRunsAllCreationHooksThenEnableHooksThenFirstFrameHooks) {
    {
        // While this scope is open the hooks are held back; its destructor runs them in passes,
        // first Awake for both objects and then OnEnable for both.
        Engine::World::LoadScope load(world());
        Make("A")->AddComponent<Recorder>(journal);
        Make("B")->AddComponent<Recorder>(journal);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
    journal.clear();
    test.Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(WorldLifecycleTest, FrameOrderRunsFixedStepsBeforeFirstFrameHooksOnlyForStartedBehaviours) {
    world().Time().SetFixedDeltaTime(0.02f);
    Make("A")->AddComponent<Recorder>(journal);
    journal.clear();
    // Unlike the other tests, this one needs a short fixed step, so it replaces the fixture's 1000
    // seconds.
    test.Frames(1, 0.05f);  // two fixed steps of 0.02 are due
    // FixedUpdate is absent although steps were due: they come before Start in a frame, and A had
    // not started yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    journal.clear();
    test.Frames(1, 0.05f);
    // Stops the test here if entries are missing, since the lines below index into the journal.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "A.FixedUpdate");
    // LateUpdate closes the frame, so Update is the last entry but one, however many fixed steps
    // ran.
    EXPECT_EQ(journal[journal.size() - 2], "A.Update");
}

TEST_F(WorldLifecycleTest, AddingOutsideALoadRunsCreationAndEnableAtOnce) {
    Make("A")->AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(WorldLifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    auto object = Make("A");
    object->SetActive(false);
    // Even Awake is held back here, not just OnEnable, until the object becomes active.
    object->AddComponent<Recorder>(journal);
    test.Frames(2);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    journal.clear();
    test.Frames(1);
    EXPECT_EQ(journal.front(), "A.Start");
}

TEST_F(WorldLifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirHooks) {
    auto parent = Make("P");
    auto child = Make("C", &parent->GetTransform());
    child->AddComponent<Recorder>(journal);
    test.Frames(1);
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is why activating the parent alone
    // brings the child back.
    EXPECT_TRUE(child->ActiveSelf());
    journal.clear();
    test.Frames(1);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    test.Frames(1);
    // No second Start: it belongs to the first active frame and is not repeated when the behaviour
    // is enabled again.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnEnable", "C.Update", "C.LateUpdate"}));
}

TEST_F(WorldLifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    auto object = Make("A");
    auto recorder = object->AddComponent<Recorder>(journal);
    // Adding has already run Awake and OnEnable, so disabling now yields OnDisable, and the frame
    // passes without Start.
    recorder->SetEnabled(false);
    test.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    journal.clear();
    recorder->SetEnabled(true);
    test.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(WorldLifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    auto parent = Make("P");
    auto child = Make("C", &parent->GetTransform());
    child->AddComponent<Recorder>(journal);
    parent->GetTransform().SetPosition({1, 2, 3});
    test.Frames(1);
    journal.clear();

    world().Destroy(parent);
    // Destroy only files a request, so until the frame has run both references resolve and the
    // child can still read its place through its parent.
    EXPECT_TRUE(parent);
    EXPECT_TRUE(child);
    EXPECT_EQ(child->GetTransform().Position(), (Engine::Vector3{1, 2, 3}));
    test.Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    // The doomed child takes part in its last frame in full, and its closing hooks come after
    // LateUpdate. Destroying the parent took it along.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(world().ActiveScene().RootCount(), 0u);
    EXPECT_EQ(world().ObjectCount(), 0u);
}

TEST_F(WorldLifecycleTest, DelayedDestructionCountsGameSeconds) {
    auto object = Make("A");
    world().Destroy(object, 0.5f);
    test.Frames(20);  // a third of a second
    EXPECT_TRUE(object);
    // With time scaled to zero these 60 frames add nothing to the delay, though a second of real
    // time is simulated.
    world().Time().SetTimeScale(0);
    test.Frames(60);
    EXPECT_TRUE(object);
    world().Time().SetTimeScale(1);
    // Another 20 frames bring the total to about 0.67 game seconds, past the 0.5 asked for.
    test.Frames(20);
    EXPECT_FALSE(object);
}

TEST_F(WorldLifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto object = Make("A");
    auto recorder = object->AddComponent<Recorder>(journal);
    journal.clear();
    world().Destroy(*recorder.Get());
    test.Frames(1);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(object);
    EXPECT_FALSE(object->GetComponent<Recorder>());
    // The component had not seen a frame when its destruction was requested, yet it still gets
    // Start and a full frame before the closing hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(WorldLifecycleTest, UsingADestroyedReferenceNamesTypeAndObject) {
    auto parent = Make("Level");
    auto child = Make("Door", &parent->GetTransform());
    Ref<Marker> marker = child->AddComponent<Marker>();
    // Destroying the parent frees the marker indirectly, two levels down, so the error has to name
    // an object that was never passed to Destroy.
    world().Destroy(parent);
    test.Frames(1);
    try {
        marker->SetEnabled(true);
        FAIL() << "expected a missing reference error";
    } catch (const Engine::MissingReferenceError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Marker"), std::string::npos) << message;
        // The full path must have been kept somewhere that outlives the objects, as both are gone
        // by now.
        EXPECT_NE(message.find("Level/Door"), std::string::npos) << message;
    }
    // A reference that was never assigned throws the same error type as one whose target was
    // destroyed.
    Ref<Marker> never;
    EXPECT_THROW(never->Enabled(), Engine::MissingReferenceError);
}

TEST_F(WorldLifecycleTest, QueriesOnDescendantsAndAncestorsRespectInactiveObjects) {
    auto root = Make("Root");
    auto middle = Make("Middle", &root->GetTransform());
    auto leaf = Make("Leaf", &middle->GetTransform());
    Ref<Marker> marker = leaf->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), marker);
    // The plain query looks at the object itself and does not descend.
    EXPECT_FALSE(root->GetComponent<Marker>());
    // Switching off the middle object hides the leaf below it, although the leaf's own flag is
    // still on. Passing true to a query brings such objects back in.
    middle->SetActive(false);
    EXPECT_FALSE(root->GetComponentInChildren<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_FALSE(world().FindObjectOfType<Marker>());
    EXPECT_EQ(world().FindObjectOfType<Marker>(true), marker);
    std::vector<Ref<Engine::Transform>> transforms;
    root->GetComponentsInChildren(transforms, true);
    // Root, Middle and Leaf: the search includes the object it starts from.
    EXPECT_EQ(transforms.size(), 3u);
}

TEST_F(WorldLifecycleTest, FindObjectOfTypeWalksScenesInOrder) {
    auto first = Make("First");
    Engine::Scene& second = world().CreateScene("Second");
    world().SetActiveScene(second);
    // Made first and in the active scene, so a search by creation time or one starting at the
    // active scene would find this marker. Scene order must pick the other.
    auto late = Make("Late")->AddComponent<Marker>();
    auto early = first->AddComponent<Marker>();
    EXPECT_EQ(world().FindObjectOfType<Marker>(), early);
    (void)late;
}

TEST_F(WorldLifecycleTest, SurvivingObjectsOutliveTheirSceneUnload) {
    auto kept = Make("Kept");
    auto gone = Make("Gone");
    world().SurviveSceneChange(*kept.Get());
    world().UnloadScene(world().ActiveScene());
    // Checked without running a frame, because an unload takes effect immediately.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept->SurvivesSceneChange());
}

TEST_F(WorldLifecycleTest, UnloadingASceneFromAHookKeepsTheFrameWhole) {
    Engine::Scene& level = world().CreateScene("Level");
    world().SetActiveScene(level);
    auto doomed = Make("Doomed");
    doomed->AddComponent<Recorder>(journal);
    world().SetActiveScene(*world().LoadedScenes().front());
    // Creation order matters: the unloader sits between the two recorders, so its Update runs
    // after Doomed's and before After's.
    Make("Unloader")->AddComponent<SceneUnloader>()->Target = &level;
    Make("After")->AddComponent<Recorder>(journal);
    journal.clear();
    test.Frames(1);
    EXPECT_FALSE(doomed);
    // Doomed gets its closing hooks in the middle of the update pass and no LateUpdate, while
    // After carries on as if nothing had happened.
    EXPECT_EQ(journal, (std::vector<std::string>{"Doomed.Start", "After.Start", "Doomed.Update", "Doomed.OnDisable",
                                                 "Doomed.OnDestroy", "After.Update", "After.LateUpdate"}));
    // A further frame must find the world in order, with the unloader's target already cleared.
    test.Frames(1);
    EXPECT_EQ(world().LoadedScenes().size(), 2u);
}

TEST_F(WorldLifecycleTest, ARequestForAnObjectFreedByAnUnloadIsDropped) {
    Engine::Scene& level = world().CreateScene("Level");
    world().SetActiveScene(level);
    auto partner = Make("Partner");
    // Owner shares the scene with its partner, so the unload frees both, and Owner's hook asks for
    // Partner's destruction during that very unload.
    Make("Owner")->AddComponent<TakesPartnerAlong>()->Partner = partner;
    world().SetActiveScene(*world().LoadedScenes().front());
    auto survivor = Make("Survivor");
    world().UnloadScene(level);
    EXPECT_FALSE(partner);
    // Had the late request stayed queued, these frames would act on a freed object.
    test.Frames(2);
    EXPECT_TRUE(survivor);
    EXPECT_EQ(world().ObjectCount(), 1u);
}

TEST_F(WorldLifecycleTest, QuitRunsQuitHooksOfActiveBehaviours) {
    Make("A")->AddComponent<Recorder>(journal);
    auto inactive = Make("B");
    inactive->AddComponent<Recorder>(journal);
    // Deactivating writes an OnDisable entry, which is why the journal is cleared afterwards.
    inactive->SetActive(false);
    journal.clear();
    world().Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnApplicationQuit"}));
}

TEST_F(WorldLifecycleTest, AFailingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
    auto parent = Make("Track");
    Make("Piece", &parent->GetTransform())->AddComponent<Throwing>();
    Make("Other")->AddComponent<Recorder>(journal);
    test.Frames(1);
    // The log line gives the hook, the object's full path, the component type in brackets and the
    // text of the exception.
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Update of Track/Piece (Throwing) failed: boom"));
    // Other was created after the throwing object, so its LateUpdate shows that neither the rest
    // of the update pass nor the next pass was cut short.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Other.LateUpdate"), journal.end());
}

}  // namespace
