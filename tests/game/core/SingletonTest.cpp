/*
 * Exercises the per-world registration of a component singleton, the scene walks and the static
 * constructor calls that only throw. A manager registers either in its own creation step or when
 * Instance is read earlier and finds it; in both cases it is lifted to the root and kept across
 * scene changes. The registration is then sticky: a second manager, destruction or quitting does
 * not replace it. The tests build objects in a fresh world, and the order of creation matters in
 * many of them.
 */
#include "engine/core/MissingReferenceError.h"
#include "engine/core/NotImplementedError.h"
#include "engine/core/Transform.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/GenericExtensions.h"
#include "game/core/SceneExtensions.h"
#include "game/core/StaticUtility.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Varidezeroz::Core::ComponentSingleton;

namespace {

// Counts its creation steps, so a test can tell that an early lookup did not cause an extra one.
class ProbeManager : public ComponentSingleton<ProbeManager> {
public:
    void Awake() override {
        // This override hides the base step, which does the registering and lifting, so it has to
        // be called explicitly.
        ComponentSingleton::Awake();
        ++awakes;
    }
    int awakes = 0;
};

// Reads the manager from its own creation step, which may run before the manager's.
class EarlyReader : public Engine::Behaviour {
public:
    void Awake() override {
        found = ProbeManager::Instance();
        // Taken at the moment of reading, because by the time the test looks the manager's own
        // step has run too.
        managerWasAwake = found->IsAwake();
    }
    Ref<ProbeManager> found;
    // Starts as true so that the false the test expects can only have been written by Awake.
    bool managerWasAwake = true;
};

// An empty component that gives the typed scene search something to find.
class Marker : public Engine::Behaviour {};

class SingletonTest : public ::testing::Test {
protected:
    Engine::World& world() { return test.World(); }
    Testing::TestWorld test;
};

TEST_F(SingletonTest, ReadFromAnotherCreationStepFindsLiftsAndKeepsTheManagerBeforeItsOwnCreationStep) {
    Ref<EarlyReader> reader;
    Ref<ProbeManager> manager;
    {
        // Holds back the creation steps until the block ends, so that the reader's step runs when
        // the manager exists but is not awake yet. Without it the reader would wake inside
        // AddComponent, before there was a manager to find.
        Engine::World::LoadScope load(world());
        reader = world().CreateObject("Reader")->AddComponent<EarlyReader>();
        Ref<SceneObject> level = world().CreateObject("Level");
        level->GetTransform().SetPosition(Vector3(1, 2, 3));
        Ref<SceneObject> holder = world().CreateObject("Managers", &level->GetTransform());
        // Local to the parent at (1, 2, 3), so the world position is (1, 2, 8). Lifting the
        // manager to the root must keep that.
        holder->GetTransform().SetLocalPosition(Vector3(0, 0, 5));
        manager = holder->AddComponent<ProbeManager>();
    }
    EXPECT_TRUE(reader->found == manager);
    EXPECT_FALSE(reader->managerWasAwake);
    // One step only: the early lookup neither ran it ahead of time nor made it run twice.
    EXPECT_EQ(manager->awakes, 1);
    EXPECT_EQ(manager->GetTransform().Parent(), nullptr);
    EXPECT_EQ(manager->GetTransform().Position(), Vector3(1, 2, 8));
    EXPECT_TRUE(manager->GetSceneObject().SurvivesSceneChange());

    test.Frames(1);  // its own creation step must not have treated it as a duplicate
    ASSERT_TRUE(manager);
    EXPECT_TRUE(ProbeManager::Instance() == manager);
}

TEST_F(SingletonTest, RegistrationSurvivesUnloadingTheSceneItWasCreatedIn) {
    Ref<SceneObject> level = world().CreateObject("Level");
    Ref<ProbeManager> manager = world().CreateObject("Managers", &level->GetTransform())->AddComponent<ProbeManager>();
    // Instance has not been read yet, so the lift must have come from the manager's own creation
    // step.
    EXPECT_EQ(manager->GetTransform().Parent(), nullptr);

    // The old parent goes with its scene. The manager stays because it is no longer below that
    // parent and is marked to survive.
    world().UnloadScene(world().ActiveScene());
    EXPECT_FALSE(level);
    ASSERT_TRUE(manager);
    EXPECT_TRUE(ProbeManager::Instance() == manager);
}

TEST_F(SingletonTest, TheFirstOfTwoStaysRegisteredAndTheSecondStaysAliveUnregistered) {
    Ref<ProbeManager> first = world().CreateObject("First")->AddComponent<ProbeManager>();
    Ref<SceneObject> secondParent = world().CreateObject("Parent");
    // Given a parent so that the test can see whether the losing manager gets lifted as well.
    Ref<ProbeManager> second =
        world().CreateObject("Second", &secondParent->GetTransform())->AddComponent<ProbeManager>();
    test.Frames(2);

    ASSERT_TRUE(second);
    EXPECT_TRUE(ProbeManager::Instance() == first);
    EXPECT_EQ(second->GetTransform().Parent(), &secondParent->GetTransform());  // not lifted either
    EXPECT_FALSE(second->GetSceneObject().SurvivesSceneChange());
}

TEST_F(SingletonTest, ADestroyedManagerStaysRegisteredAsAbsentWithoutANewSearch) {
    Ref<SceneObject> first = world().CreateObject("First");
    first->AddComponent<ProbeManager>();
    world().Destroy(first);
    test.Frames(1);
    // Its creation step finds the entry already taken by the destroyed manager and does not
    // replace it.
    Ref<ProbeManager> replacement = world().CreateObject("Replacement")->AddComponent<ProbeManager>();

    Ref<ProbeManager> instance = ProbeManager::Instance();
    EXPECT_FALSE(instance);
    EXPECT_FALSE(instance == replacement);
    // A try block instead of EXPECT_THROW, because the message must be checked too: it names the
    // type and says that the object was destroyed.
    try {
        (void)instance->awakes;
        FAIL() << "reading through a destroyed manager must throw";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("ProbeManager"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("destroyed"), std::string::npos) << error.what();
    }
}

TEST_F(SingletonTest, WithoutAComponentInstanceIsAbsentNamesTheTypeAndRegistersNothing) {
    // Reading Instance with nothing to find gives an empty reference instead of throwing; the
    // error comes only when it is used.
    Ref<ProbeManager> missing = ProbeManager::Instance();
    EXPECT_FALSE(missing);
    try {
        (void)missing->awakes;
        FAIL() << "reading through a missing manager must throw";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("ProbeManager"), std::string::npos) << error.what();
    }

    // Nothing was registered, so a manager created later still registers itself.
    Ref<ProbeManager> later = world().CreateObject("Later")->AddComponent<ProbeManager>();
    EXPECT_TRUE(ProbeManager::Instance() == later);
}

TEST_F(SingletonTest, AnInactiveComponentIsNotFoundByTheLazySearch) {
    Ref<SceneObject> inactive = world().CreateObject("Inactive");
    // Switched off before the component is added, so the creation step does not run and cannot
    // register it. That leaves the search as the only way it could be found.
    inactive->SetActive(false);
    inactive->AddComponent<ProbeManager>();
    EXPECT_FALSE(ProbeManager::Instance());
}

TEST_F(SingletonTest, QuittingAndDestructionSetShuttingDownWithoutClearingTheRegistration) {
    Ref<ProbeManager> manager = world().CreateObject("Managers")->AddComponent<ProbeManager>();
    // Bound as a reference, so the later check sees the change that Quit makes to the same record.
    auto& record = Varidezeroz::Core::EmbeddedSingleton<ProbeManager>::Record(world());
    EXPECT_FALSE(record.ShuttingDown);
    world().Quit();
    EXPECT_TRUE(record.ShuttingDown);
    EXPECT_TRUE(ProbeManager::Instance() == manager);
}

TEST(SceneExtensionsTest, GetAllSceneObjectsListsRootsThenEachActiveHierarchyRootFirst) {
    Testing::TestWorld test;
    Ref<SceneObject> root = test.World().CreateObject("Root");
    Ref<SceneObject> a = test.World().CreateObject("A", &root->GetTransform());
    Ref<SceneObject> b = test.World().CreateObject("B", &root->GetTransform());
    Ref<SceneObject> hidden = test.World().CreateObject("Hidden", &a->GetTransform());
    hidden->SetActive(false);

    // The root appears twice: once in the list of roots and again as the first entry of its own
    // hierarchy. The inactive object is left out.
    const std::vector<Ref<SceneObject>> expected{root, root, a, b};
    EXPECT_EQ(Varidezeroz::Core::SceneExtensions::GetAllSceneObjects(test.World().ActiveScene()), expected);

    std::vector<Ref<SceneObject>> list{hidden};  // replaced, not appended to
    Varidezeroz::Core::SceneExtensions::GetAllSceneObjects(test.World().ActiveScene(), list);
    EXPECT_EQ(list, expected);
}

TEST(SceneExtensionsTest, FindObjectOfTypeWalksRootsInOrderAndSkipsInactiveDescendants) {
    Testing::TestWorld test;
    Ref<SceneObject> first = test.World().CreateObject("First");
    Ref<SceneObject> hidden = test.World().CreateObject("Hidden", &first->GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<Marker>();
    Ref<SceneObject> second = test.World().CreateObject("Second");
    // The expected result. The marker under the first root is inactive, and the one on the third
    // root comes later in the walk.
    Ref<Marker> visible = test.World().CreateObject("Child", &second->GetTransform())->AddComponent<Marker>();
    test.World().CreateObject("Third")->AddComponent<Marker>();

    EXPECT_TRUE(Varidezeroz::Core::SceneExtensions::FindObjectOfType<Marker>(test.World().ActiveScene()) == visible);
}

TEST(StaticConstructorTest, BothFormsFailWithTheNotImplementedMessage) {
    // Wrapping both calls in the same function type lets a single loop check them against one
    // message.
    const std::vector<std::function<void()>> calls{
        [] { Varidezeroz::Core::GenericExtensions::InvokeStaticConstructor(42, {}); },
        [] { Varidezeroz::Core::StaticUtility::InvokeStaticConstructor(typeid(int), {std::any(1)}); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Records the failure and carries on, whereas FAIL would return and leave the second
            // form unchecked.
            ADD_FAILURE() << "InvokeStaticConstructor returned";
        } catch (const Engine::NotImplementedError& error) {
            EXPECT_STREQ(error.what(),
                         "There is some kind of problem. Not a problem to call base class static constructor though. "
                         "Weird.");
        }
    }
}

}  // namespace
