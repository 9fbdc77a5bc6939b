/*
 * Checks how a level generation manager clones level templates, files the clones by level number
 * and joins each one to the end of the one before. The fixture puts a level manager, two templates
 * and a manager into one world, and the tests then generate, look up and clear levels. Clearing
 * changes the lists at once but destroys objects only when a frame runs, so tests run a frame
 * before they expect a reference to read as false. That delay also matters for placement: the next
 * level needs the previous one's ending point, which can still be read between Clear and the next
 * frame.
 */
#include "TrackTemplates.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/NotImplementedError.h"
#include "engine/core/TypeRegistry.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/level/LevelInfo.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using GenerationTesting::EndingOf;
using Varidezeroz::Core::DefaultCollector;

// A part of a level that notes where it stands when it is created, as obstacles note where
// their zones are.
class LevelPartPlaceRecorder : public Engine::Behaviour {
public:
    // World position at Awake. It is not updated later, so a test can compare it with where the
    // part ends up.
    Vector3 SeenAtCreation;

protected:
    // Awake runs while the clone is being made. A clone that was created first and moved
    // afterwards would record the template's place here.
    void Awake() override { SeenAtCreation = GetTransform().Position(); }
};

ENGINE_REGISTER_TYPE(LevelPartPlaceRecorder);

namespace {

// A level generation manager as a scene holds it: provider (with its selector asset),
// level generator and collector on one object, all created in one load scope. Level
// templates "A" (50 long) and "B" (80 long) stand at (0, 0, 100).
class LevelGenerationManagerTest : public ::testing::Test {
protected:
    // Both templates must exist before MakeManager runs, because it hands them to the provider as
    // its list. The order A, B decides the choice: level 1 takes A, level 2 takes B and level 3
    // comes round to A again.
    LevelGenerationManagerTest() {
        levelManager = GenerationTesting::AddLevelManager(world());
        levelA = GenerationTesting::MakePiece(world(), "A", 50, {0, 0, 100});
        levelB = GenerationTesting::MakePiece(world(), "B", 80, {0, 0, 100});
        manager = MakeManager("Levels");
    }

    Ref<LevelGenerationManager> MakeManager(const std::string& name) {
        Ref<SceneObject> holder = world().CreateObject(name);
        // The scope object lives until the function returns, so all components are added and wired
        // inside it, SetProvider included.
        Engine::World::LoadScope scope(world());
        Ref<LevelProvider> provider = holder->AddComponent<LevelProvider>();
        provider->SetLevels({levelA, levelB});
        // The fixture keeps ownership of the adapter through its unique_ptr. Each manager made
        // here is handed the same one.
        provider->SetSelector(Ref<LevelSelectorAdapter>(adapter.get()));
        holder->AddComponent<LevelGenerator>()->SetCollector(holder->AddComponent<DefaultCollector>());
        Ref<LevelGenerationManager> made = holder->AddComponent<LevelGenerationManager>();
        made->SetProvider(provider);
        return made;
    }

    Engine::World& world() { return test.World(); }

    // Declared first, so the world outlives the adapter and the references when members are
    // destroyed in reverse order.
    Testing::TestWorld test;
    std::unique_ptr<LevelSelectorAdapter> adapter = std::make_unique<LevelSelectorAdapter>();
    Ref<LevelManager> levelManager;
    Ref<SceneObject> levelA;
    Ref<SceneObject> levelB;
    Ref<LevelGenerationManager> manager;
};

// Uses no fixture, since the fixture would already have created a manager. The empty reference can
// be tested as false, but using it throws an error whose text carries the type name.
TEST(LevelGenerationManagerInstanceTest, BeforeAnyManagerWasCreatedItIsAbsentAndNamesTheType) {
    Testing::TestWorld test;
    const Ref<LevelGenerationManager> instance = LevelGenerationManager::Instance();
    EXPECT_FALSE(instance);
    try {
        instance->GetLevel();
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("LevelGenerationManager"), std::string::npos) << error.what();
    }
}

// The duplicate works normally until a frame runs and only then disappears, so its template lookup
// has to come before Frames(1). The first manager stays the instance throughout.
TEST_F(LevelGenerationManagerTest, IsTheRegisteredInstanceAndADuplicateIsRemoved) {
    EXPECT_TRUE(LevelGenerationManager::Instance() == manager);
    const Ref<LevelGenerationManager> duplicate = MakeManager("Duplicate");
    EXPECT_TRUE(duplicate->GetTemplate(1) == levelA) << "the duplicate was initialised";
    test.Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_TRUE(LevelGenerationManager::Instance() == manager);
    // The first manager's provider still chooses from its own selector.
    EXPECT_TRUE(manager->Generate(3)->GetName() == "A");
}

// A stands at z = 100 and is 50 long, so its ending point is at z = 150 and level 2 must start
// there.
TEST_F(LevelGenerationManagerTest, TagsLevelObjectsAndPlacesEachAtThePreviousEndingPoint) {
    const Ref<SceneObject> first = manager->Generate(1);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 100)) << "the first stays where its template stood";
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_EQ(first->GetComponent<LevelInfo>()->Level(), 1);

    // Takes level 1 out of the lists, but no frame runs before the next Generate, so its ending
    // point can still be read.
    manager->Clear(1);
    const Ref<SceneObject> second = manager->Generate(2);
    EXPECT_EQ(second->GetTransform().Position(), EndingOf(*first));
    EXPECT_EQ(second->GetName(), "B");
    EXPECT_EQ(manager->GetLevel<LevelInfo>(2)->Level(), 2);
    test.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

// The part sits 10 into B. In the template that is z = 110; in the clone, which starts at A's end,
// it is z = 150 + 10 = 160. Recording 110 would mean the level was moved only after its parts had
// been created.
TEST_F(LevelGenerationManagerTest, ALevelsPartsAreCreatedWhereTheLevelIsPlaced) {
    Ref<SceneObject> part = world().CreateObject("Part", &levelB->GetTransform());
    part->GetTransform().SetLocalPosition({0, 0, 10});
    part->AddComponent<LevelPartPlaceRecorder>();
    const Ref<SceneObject> first = manager->Generate(1);
    manager->Clear(1);
    const Ref<SceneObject> second = manager->Generate(2);

    const Engine::Transform& placedPart = *second->GetTransform().Find("Part");
    const Ref<LevelPartPlaceRecorder> recorder = placedPart.GetSceneObject().GetComponent<LevelPartPlaceRecorder>();
    EXPECT_EQ(recorder->SeenAtCreation, EndingOf(*first) + Vector3(0, 0, 10)) << "not the template's place";
    EXPECT_EQ(placedPart.Position(), EndingOf(*first) + Vector3(0, 0, 10));
}

TEST_F(LevelGenerationManagerTest, ATemplateThatAlreadyCarriesLevelInfoGetsItsNumber) {
    levelA->AddComponent<LevelInfo>();
    std::vector<Ref<LevelInfo>> tags;
    manager->Generate(4)->GetComponents<LevelInfo>(tags);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->Level(), 4);
}

TEST_F(LevelGenerationManagerTest, LooksUpLevelObjectsByLevelNumber) {
    // Calls without a number work on the level manager's current level, so this must come before
    // Generate().
    levelManager->SetLevel(3);
    const Ref<SceneObject> current = manager->Generate();
    EXPECT_TRUE(manager->GetLevel() == current);
    EXPECT_TRUE(manager->GetLevel(3) == current);
    ASSERT_NE(manager->GetLevels(), nullptr);
    EXPECT_EQ(manager->GetLevels()->size(), 1u);
    // A number for which nothing was generated gives a null list and empty references, not an
    // error.
    EXPECT_EQ(manager->GetLevels(7), nullptr);
    EXPECT_FALSE(manager->GetLevel(7));
    EXPECT_FALSE(manager->GetLevel<LevelInfo>(7));
    EXPECT_TRUE(manager->GetTemplate() == levelA) << "level 3 of two templates";
    EXPECT_TRUE(manager->GetTemplate(2) == levelB);
}

// ClearFirst removes the object but keeps the number's list, unlike Clear, which drops the list as
// well. With an empty list GetLevel throws, whereas for a number without a list it returns an
// empty reference. A further ClearFirst on the generator reports false.
TEST_F(LevelGenerationManagerTest, ClearFirstLeavesAnEmptyListThatCannotBeRead) {
    manager->Generate(2);
    manager->ClearFirst(2);
    ASSERT_NE(manager->GetLevels(2), nullptr);
    EXPECT_TRUE(manager->GetLevels(2)->empty());
    EXPECT_THROW(manager->GetLevel(2), std::out_of_range);
    EXPECT_FALSE(manager->Generator()->ClearFirst(2));
}

TEST_F(LevelGenerationManagerTest, ClearAllDestroysEveryLevelNumber) {
    const Ref<SceneObject> one = manager->Generate(1);
    const Ref<SceneObject> two = manager->Generate(2);
    manager->Clear();
    // The lists are gone at once; the objects follow when the frame runs.
    EXPECT_EQ(manager->GetLevels(1), nullptr);
    test.Frames(1);
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
}

TEST_F(LevelGenerationManagerTest, DelayedClearsFireAfterTheirSeconds) {
    // ClearFirst below is given no number, so it acts on the current level, which has to be 2 for
    // it to reach the second object.
    levelManager->SetLevel(2);
    const Ref<SceneObject> one = manager->Generate(1);
    const Ref<SceneObject> two = manager->Generate(2);
    // The float argument selects the delayed overloads; a plain 1 would be read as a level number.
    // At 60 frames a second, 30 frames are half of the delay and 70 are past its end.
    manager->Clear(1.0f, 1);
    manager->ClearFirst(1.0f);
    test.Frames(30);
    EXPECT_TRUE(one);
    EXPECT_TRUE(two);
    test.Frames(40);
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
}

// With no level object alive the manager's own transform stands in, both before the first Generate
// and after the last object is destroyed. Addresses are compared to prove it is the same transform
// and not just an equal position.
TEST_F(LevelGenerationManagerTest, EndPointIsTheLastLevelObjectWhilePresent) {
    EXPECT_EQ(&*manager->EndPoint(), &manager->GetTransform());
    const Ref<SceneObject> level = manager->Generate(1);
    EXPECT_EQ(&*manager->EndPoint(), &level->GetTransform());
    manager->Clear();
    test.Frames(1);
    EXPECT_EQ(&*manager->EndPoint(), &manager->GetTransform());
}

// Placement does not fall back to the manager as EndPoint does: once the frame has destroyed level
// 1, its ending point is gone and Generate throws. The error must come before anything is cloned,
// so the object count and the lists stay as they were.
TEST_F(LevelGenerationManagerTest, PlacingAfterThePreviousLevelWasDestroyedFailsAndCreatesNothing) {
    manager->Generate(1);
    manager->Clear();
    test.Frames(1);
    const std::size_t objects = world().ObjectCount();
    try {
        manager->Generate(2);
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("level 2"), std::string::npos) << error.what();
    }
    EXPECT_EQ(world().ObjectCount(), objects);
    EXPECT_EQ(manager->GetLevels(2), nullptr);
}

TEST_F(LevelGenerationManagerTest, ItsOwnGenerateRaisesNoEventsTheInterfaceViewDoes) {
    int before = 0;
    int after = 0;
    manager->OnBeforeGenerate.SubscribeLambda([&] { ++before; });
    manager->OnGenerate.SubscribeLambda([&](Ref<SceneObject>) { ++after; });
    manager->Generate(1);
    EXPECT_EQ(before + after, 0);
    // The same object seen through its interface: this Generate raises both events around the
    // work, while the class's own Generate raises neither. Both file their clone under level 1,
    // hence two entries at the end.
    Varidezeroz::Core::IGenerationManager& view = *manager.Get();
    view.Generate();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(manager->GetLevels(1)->size(), 2u);
}

TEST_F(LevelGenerationManagerTest, ResettingIsNotSupported) {
    EXPECT_THROW(manager->ResetGeneration(), Engine::NotImplementedError);
    EXPECT_THROW(manager->Generator()->ResetPosition(), Engine::NotImplementedError);
}

}  // namespace
