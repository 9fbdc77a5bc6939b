/*
 * Drives a manager that joins a provider, a generator and a collector. A generation raises
 * OnBeforeGenerate, has the generator place a clone of a template from the provider or the caller,
 * and raises OnGenerate with that clone. The collector holds the list that GetGeneratedObjects
 * returns. Provider and generator are initialised at the first generation, so the fixture leaves
 * that out. With the generator at the origin and pieces 10 and 30 long, expected positions can be
 * added up by hand.
 */
#include "TrackTemplates.h"
#include "engine/core/TypeRegistry.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/SpecialPiece.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Varidezeroz::Core::DefaultCollector;
using Varidezeroz::Core::DefaultGenerator;
using Varidezeroz::Core::DefaultProvider;
using Varidezeroz::Core::GenerationManager;
using Varidezeroz::Core::SpecialPiece;

namespace {

// A piece generation manager built as a scene would load it: provider, collector and
// generator on "Track", the generator found by the manager's creation step. The
// provider deals "Start" at position 1 only, then "Piece" (30 long).
class GenerationManagerTest : public ::testing::Test {
protected:
    GenerationManagerTest() {
        GenerationTesting::AddLevelManager(world());
        start = GenerationTesting::MakePiece(world(), "Start", 10);
        piece = GenerationTesting::MakePiece(world(), "Piece", 30);
        track = world().CreateObject("Track");
        // Stays open until the constructor returns, so the components are added, wired and
        // subscribed to within one load, as they would be in a scene.
        Engine::World::LoadScope scope(world());
        provider = track->AddComponent<DefaultProvider>();
        provider->SetPieces({piece});
        provider->SetSpecialPieces({SpecialPiece{start, 1, 0}});
        collector = track->AddComponent<DefaultCollector>();
        track->AddComponent<DefaultGenerator>()->SetCollector(collector);
        manager = track->AddComponent<GenerationManager>();
        manager->SetProvider(provider);
        manager->OnBeforeGenerate.SubscribeLambda([this] { ++beforeCount; });
        manager->OnGenerate.SubscribeLambda([this](Ref<SceneObject> made) { generated.push_back(made); });
    }

    Engine::World& world() { return test.World(); }
    // Follows each reference to read its name, so it must be called before a frame destroys an
    // object that is still listed.
    std::vector<std::string> CollectedNames() const {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& entity : manager->GetGeneratedObjects()) names.push_back(entity->GetName());
        return names;
    }

    Testing::TestWorld test;
    Ref<SceneObject> start;
    Ref<SceneObject> piece;
    Ref<SceneObject> track;
    Ref<DefaultProvider> provider;
    Ref<DefaultCollector> collector;
    Ref<GenerationManager> manager;
    int beforeCount = 0;
    std::vector<Ref<SceneObject>> generated;
};

TEST_F(GenerationManagerTest, GenerateQuantityRaisesBothEventsAndAsksTheProviderEachTime) {
    manager->Generate(3);
    EXPECT_EQ(beforeCount, 3);
    ASSERT_EQ(generated.size(), 3u);
    EXPECT_TRUE(generated[2] == manager->GetGeneratedObjects()[2]);
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Start", "Piece", "Piece"}));
    // Zero and negative quantities generate nothing and raise no event, so the count stays at 3.
    manager->Generate(0);
    manager->Generate(-2);
    EXPECT_EQ(beforeCount, 3);
}

TEST_F(GenerationManagerTest, InitialisesProviderAndGeneratorOnceAtTheFirstGeneration) {
    // Without the lazy initialisation the provider has no selector and the generator no positioner.
    manager->Generate();
    manager->Generate();
    // Initialising again would have dealt position 1 ("Start") once more.
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Start", "Piece"}));
}

TEST_F(GenerationManagerTest, GeneratingAGivenObjectLeavesTheProviderWhereItWas) {
    const Ref<SceneObject> finish = GenerationTesting::MakePiece(world(), "Finish", 5);
    const Ref<Engine::Object> made = manager->Generate(Ref<Engine::Object>(finish));
    manager->Generate();
    // "Start" belongs to position 1 only. Its coming second shows that the given object did not
    // use up a position, though both events were raised for it as well.
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Finish", "Start"}));
    EXPECT_EQ(beforeCount, 2);
    ASSERT_EQ(generated.size(), 2u);
    EXPECT_TRUE(generated[0] == made);
}

TEST_F(GenerationManagerTest, GeneratingFromAnObjectThatIsNotATemplateFailsAfterOnBeforeGenerate) {
    // The collector is a component and not a scene object, so it cannot be cloned. The first event
    // has gone out by the time this is noticed, so listeners cannot count on an OnGenerate after
    // each OnBeforeGenerate.
    EXPECT_THROW(manager->Generate(Ref<Engine::Object>(collector)), std::invalid_argument);
    EXPECT_EQ(beforeCount, 1);
    EXPECT_TRUE(generated.empty());
    EXPECT_TRUE(manager->GetGeneratedObjects().empty());
}

TEST_F(GenerationManagerTest, PiecesFollowEachOtherFromTheGeneratorAndEndPointIsTheLastEnding) {
    manager->Generate(3);
    // "Start" covers 0 to 10 and two pieces of 30 follow, so the third piece stands at 40 and ends
    // at 70.
    EXPECT_EQ(manager->EndPoint()->Position(), Vector3(0, 0, 70));
    EXPECT_EQ(manager->GetGeneratedObjects()[2]->GetTransform().Position(), Vector3(0, 0, 40));
    EXPECT_EQ(manager->Root()->ChildCount(), 3u);
}

TEST_F(GenerationManagerTest, ClearFirstClearLastAndClearOfOneObject) {
    manager->Generate(4);
    // A copy, because the returned list shrinks with each clear; the indices below refer to the
    // four objects as they were made.
    const std::vector<Ref<SceneObject>> made = manager->GetGeneratedObjects();
    manager->ClearFirst();
    manager->ClearLast();
    manager->Clear(Ref<Engine::Object>(made[1]));
    test.Frames(1);
    EXPECT_FALSE(made[0]);
    EXPECT_FALSE(made[1]);
    EXPECT_TRUE(made[2]);
    EXPECT_FALSE(made[3]);
}

TEST_F(GenerationManagerTest, ADelayedClearFiresAfterItsSeconds) {
    manager->Generate(2);
    manager->Clear(2.0f);
    test.Frames(60);
    // The first check falls before the two seconds are up, the second, 130 frames in, after them.
    EXPECT_EQ(manager->GetGeneratedObjects().size(), 2u);
    test.Frames(70);
    EXPECT_TRUE(manager->GetGeneratedObjects().empty());
}

TEST_F(GenerationManagerTest, ADelayedClearIsDroppedWhenTheManagerGoesFirst) {
    manager->Generate(2);
    const std::vector<Ref<SceneObject>> made = manager->GetGeneratedObjects();
    manager->Clear(2.0f);
    // Destroys only the manager component; "Track" and its collector remain. The pieces must
    // outlast the 180 frames, more than the delayed clear needed in the test above, so the pending
    // call has to end with its manager.
    world().Destroy(*manager.Get());
    test.Frames(180);
    EXPECT_TRUE(made[0]);
    EXPECT_TRUE(made[1]);
}

TEST_F(GenerationManagerTest, TheGeneratedObjectsListIsLive) {
    // Bound while the list is empty and read after two generations, so the reference must show
    // later changes. Code that needs a fixed set has to copy it.
    const std::vector<Ref<SceneObject>>& list = manager->GetGeneratedObjects();
    manager->Generate(2);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(GenerationManagerTest, ResetGenerationDealsFromPositionOneAtTheGenerator) {
    manager->Generate(3);
    manager->Clear();
    // Rewinds the provider and the generator together. Without it the fourth deal would be another
    // "Piece", since "Start" is dealt at position 1 only.
    manager->ResetGeneration();
    manager->Generate();
    ASSERT_EQ(manager->GetGeneratedObjects().size(), 1u);
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(manager->GetGeneratedObjects()[0]->GetTransform().Position(), Vector3::Zero());
}

TEST_F(GenerationManagerTest, ScenesCanCallTheMethodsWithoutArguments) {
    manager->SetFinishTemplate(GenerationTesting::MakePiece(world(), "Finish", 5));
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (const char* method : {"Generate", "GenerateFinish", "ClearFirst", "Generate"}) {
        const Engine::MethodInfo* info = registry.FindMethod(*manager.Get(), method, {});
        // Stops the test when a method is not registered, before info is dereferenced below.
        ASSERT_NE(info, nullptr) << method;
        info->Invoke(*manager.Get(), nullptr);
    }
    // The calls make "Start" and "Finish", clear "Start", then make "Piece". That the last one is
    // position 2 shows that GenerateFinish does not advance the provider.
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Finish", "Piece"}));
}

TEST_F(GenerationManagerTest, WithoutAGeneratorEveryGenerationFailsNamingTheManager) {
    const Ref<GenerationManager> lonely = world().CreateObject("Lonely")->AddComponent<GenerationManager>();
    // The provider is set so that the generator is the one part missing. The generator is looked
    // for on the manager's own object, and "Lonely" has none.
    lonely->SetProvider(provider);
    try {
        lonely->Generate();
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("'Lonely (GenerationManager)': no DefaultGenerator"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
