/*
 * Runs track generation modifiers against a small world and checks which pieces end up in the
 * collector. In the first group a provider, collector, generator and manager are wired on one
 * object, a modifier is added beside them, and generation is driven by frames, by level state
 * changes or by direct calls. In the second group a collector is filled by hand at chosen
 * distances, and a collector modifier trims it when a frame runs. Both groups read the result
 * through the same collector reference, so a track or a filled collector has to be built before
 * the pieces are read.
 */
#include "TrackTemplates.h"
#include "game/feedback/TargetManager.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/CountBasedCollectorModifier.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "game/generation/DistanceBasedCollectorModifier.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/FinishObjectGenerationManagerModifier.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/StartObjectGenerationManagerModifier.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Varidezeroz::Core;

namespace {

// A piece generation manager on "Track" at the origin dealing 30-long pieces, with a
// level state machine and a target manager whose target "Player" stands at the origin.
// Modifiers are added by each test inside the same load scope, as a scene would hold them.
class GenerationModifierTest : public ::testing::Test {
protected:
    // The target manager is given the player's transform itself, so moving the player later moves
    // the point the endless modifier measures from.
    GenerationModifierTest() {
        levelManager = GenerationTesting::AddLevelManager(world());
        player = world().CreateObject("Player");
        world().CreateObject("Target")->AddComponent<TargetManager>()->SetTarget(
            Ref<Engine::Transform>(player->GetTransform()));
        piece = GenerationTesting::MakePiece(world(), "Piece", 30);
    }

    // Wires the parts from provider to manager and calls addModifiers last, so a callback can
    // already use the manager and collector members. The scope object lives until the function
    // returns, which keeps the added modifiers inside the same load scope. The provider takes the
    // piece member at this moment, so a test that wants another template must replace it before
    // calling. An empty callback is skipped.
    void BuildTrack(const std::function<void(SceneObject&)>& addModifiers = {}) {
        track = world().CreateObject("Track");
        Engine::World::LoadScope scope(world());
        Ref<DefaultProvider> provider = track->AddComponent<DefaultProvider>();
        provider->SetPieces({piece});
        collector = track->AddComponent<DefaultCollector>();
        track->AddComponent<DefaultGenerator>()->SetCollector(collector);
        manager = track->AddComponent<GenerationManager>();
        manager->SetProvider(provider);
        if (addModifiers) addModifiers(*track.Get());
    }

    Engine::World& world() { return test.World(); }
    // Hands out the collector's own list, which changes as generation goes on. A test that needs
    // the earlier pieces later has to copy it.
    const std::vector<Ref<SceneObject>>& Pieces() const { return collector->Collection(); }
    void MovePlayerTo(float z) { player->GetTransform().SetPosition({0, 0, z}); }

    // Declared first, so the world exists before the constructor body uses it and is destroyed
    // after the references declared below it.
    Testing::TestWorld test;
    Ref<LevelManager> levelManager;
    Ref<SceneObject> player;
    Ref<SceneObject> piece;
    Ref<SceneObject> track;
    Ref<DefaultCollector> collector;
    Ref<GenerationManager> manager;
};

TEST_F(GenerationModifierTest, AmountGeneratesItsPiecesAndTheFinishOncePerLevel) {
    const Ref<SceneObject> finish = GenerationTesting::MakePiece(world(), "Finish", 5);
    BuildTrack([&](SceneObject& object) {
        auto amount = object.AddComponent<AmountGenerationModifier>();
        amount->NumberOfTemplates = 3;
        // Reads the manager member, which BuildTrack has assigned before it runs this callback.
        manager->SetFinishTemplate(finish);
    });
    // Three pieces of length 30 stand at 0, 30 and 60, so the finish belongs at 90 and the list
    // holds four entries. A second start-up generation would change that count.
    test.Frames(3);
    ASSERT_EQ(Pieces().size(), 4u) << "start-up generates once, whichever comes first";
    EXPECT_EQ(Pieces()[3]->GetName(), "Finish");
    EXPECT_EQ(Pieces()[3]->GetTransform().Position(), Vector3(0, 0, 90));

    // A copy, because the live list is refilled for the next level while these references must
    // still name the old pieces.
    const std::vector<Ref<SceneObject>> firstSet = Pieces();
    levelManager->StartLevel();
    levelManager->WinLevel();
    levelManager->CompleteLevel();
    ASSERT_EQ(Pieces().size(), 4u);
    EXPECT_EQ(Pieces()[0]->GetTransform().Position(), Vector3::Zero()) << "laid from the generator again";
    EXPECT_EQ(Pieces()[3]->GetName(), "Finish");
    // The new set is in place as soon as the level is completed, but the old objects are gone only
    // after a frame has run.
    test.Frames(1);
    for (const Ref<SceneObject>& old : firstSet) EXPECT_FALSE(old);
    EXPECT_EQ(Pieces().size(), 4u);
}

// With the target at 0 the track grows to four pieces, ending at 120. A lead of 91 (120 - 29, then
// 150 - 59) earns one more piece, while a lead of 120 or 121 earns none.
TEST_F(GenerationModifierTest, EndlessKeepsTheEndOfTheTrackDistanceAheadOfTheTarget) {
    BuildTrack([](SceneObject& object) { object.AddComponent<EndlessGenerationManagerModifier>(); });
    test.Frames(1);
    EXPECT_EQ(Pieces().size(), 4u);
    EXPECT_EQ(manager->EndPoint()->Position(), Vector3(0, 0, 120));
    // With the target standing still, further frames must add nothing.
    test.Frames(5);
    EXPECT_EQ(Pieces().size(), 4u);

    MovePlayerTo(29);
    test.Frames(1);
    EXPECT_EQ(Pieces().size(), 5u);
    MovePlayerTo(59);
    test.Frames(1);
    EXPECT_EQ(Pieces().size(), 6u);
    // The end is at 180, a lead of just 30. Three pieces are laid within a single frame, taking
    // the end to 270 and the lead back to 120.
    MovePlayerTo(150);
    test.Frames(1);
    EXPECT_EQ(manager->EndPoint()->Position(), Vector3(0, 0, 270));
}

// A piece that leaves the end where it was can never close the distance, so filling up in one
// frame would not finish. One piece per frame is expected instead: three frames, three pieces.
TEST_F(GenerationModifierTest, EndlessStopsForTheFrameWhenAPieceDoesNotMoveTheEnd) {
    // Replaced before BuildTrack, which passes the member on to the provider.
    piece = world().CreateTemplate("Flat");
    BuildTrack([](SceneObject& object) { object.AddComponent<EndlessGenerationManagerModifier>(); });
    test.Frames(3);
    EXPECT_EQ(Pieces().size(), 3u);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GenerationModifierTest, FinishStopsTheEndlessGeneration) {
    Ref<FinishObjectGenerationManagerModifier> finish;
    BuildTrack([&](SceneObject& object) {
        object.AddComponent<EndlessGenerationManagerModifier>();
        finish = object.AddComponent<FinishObjectGenerationManagerModifier>();
        finish->SetTemplate(GenerationTesting::MakePiece(world(), "Finish", 5));
    });
    test.Frames(1);
    // Four endless pieces already lie on the track, so the finish becomes the fifth and last
    // entry.
    finish->Generate();
    EXPECT_EQ(Pieces().size(), 5u);
    EXPECT_TRUE(finish->GeneratedObject() == Pieces().back());
    // The target is now far past the end of the track, which would call for many more pieces if
    // the endless modifier were still active.
    MovePlayerTo(500);
    test.Frames(2);
    EXPECT_EQ(Pieces().size(), 5u);
}

TEST_F(GenerationModifierTest, StartObjectComesFirstInTheFirstGenerationOnly) {
    BuildTrack([&](SceneObject& object) {
        object.AddComponent<StartObjectGenerationManagerModifier>()->SetTemplate(
            GenerationTesting::MakePiece(world(), "Start", 10));
    });
    // Start is 10 long, so the first ordinary piece stands at 10. The second call adds one piece
    // and no second Start.
    manager->Generate();
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(Pieces()[0]->GetName(), "Start");
    EXPECT_EQ(Pieces()[1]->GetTransform().Position(), Vector3(0, 0, 10));
    manager->Generate();
    EXPECT_EQ(Pieces().size(), 3u);
}

TEST_F(GenerationModifierTest, AStartObjectModifierRemovedBeforeTheFirstGenerationIsNotCalled) {
    Ref<StartObjectGenerationManagerModifier> start;
    BuildTrack([&](SceneObject& object) {
        start = object.AddComponent<StartObjectGenerationManagerModifier>();
        start->SetTemplate(GenerationTesting::MakePiece(world(), "Start", 10));
    });
    world().Destroy(*start.Get());
    // Lets the destruction take effect before the manager generates, so the manager must cope with
    // a modifier that no longer exists.
    test.Frames(1);
    manager->Generate();
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->GetName(), "Piece");
}

TEST_F(GenerationModifierTest, ObjectModifierClearsWhatItGenerated) {
    Ref<ObjectGenerationManagerModifier> object;
    BuildTrack([&](SceneObject& holder) {
        object = holder.AddComponent<ObjectGenerationManagerModifier>();
        object->SetTemplate(GenerationTesting::MakePiece(world(), "Bonus", 10));
    });
    manager->Generate();
    // Bonus is generated after Piece, so Clear has to pick out the modifier's own object and not
    // simply the oldest entry.
    object->Generate();
    object->Clear();
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->GetName(), "Piece");
}

TEST_F(GenerationModifierTest, DestructionClearsThePiecesWhenSet) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "_clear set" : "_clear not set");
        Ref<DestructionGenerationManagerModifier> destruction;
        // The second round builds another track in the same world and points the track, collector
        // and manager members at it.
        BuildTrack([&](SceneObject& object) {
            destruction = object.AddComponent<DestructionGenerationManagerModifier>();
            destruction->SetClear(clear);
        });
        manager->Generate(2);
        const std::vector<Ref<SceneObject>> made = Pieces();
        world().Destroy(*destruction.Get());
        test.Frames(1);
        // A reference tests false once its object is destroyed, so the pieces survive exactly when
        // clear is false.
        EXPECT_EQ(static_cast<bool>(made[0]), !clear);
        EXPECT_EQ(static_cast<bool>(made[1]), !clear);
    }
}

TEST_F(GenerationModifierTest, DistanceWritesAreClamped) {
    struct Case {
        float Written;
        float Read;
    };
    // Values are held within 0 to 10000: -5 reads back as 0, 20000 as 10000, and 55 is unchanged.
    const Case cases[] = {{-5, 0}, {20000, 10000}, {55, 55}};
    BuildTrack([](SceneObject& object) {
        object.AddComponent<EndlessGenerationManagerModifier>();
        object.AddComponent<DistanceBasedCollectorModifier>();
    });
    for (const Case& c : cases) {
        auto endless = track->GetComponent<EndlessGenerationManagerModifier>();
        auto distanceBased = track->GetComponent<DistanceBasedCollectorModifier>();
        endless->SetDistance(c.Written);
        distanceBased->SetDistance(c.Written);
        EXPECT_EQ(endless->Distance(), c.Read) << c.Written;
        EXPECT_EQ(distanceBased->Distance(), c.Read) << c.Written;
    }
}

// A collector holding objects at the given distances behind the target (along -Z),
// oldest first, with a collector modifier beside it.
class CollectorModifierTest : public GenerationModifierTest {
protected:
    // Fills a new collector in the order given, so the first distance belongs to the oldest piece,
    // and adds the modifier last. It replaces the collector member, which makes Pieces() read this
    // list, and it needs no generation manager.
    template <class TModifier>
    Ref<TModifier> Collect(const std::vector<float>& distancesBehind) {
        const Ref<SceneObject> holder = world().CreateObject("Pieces");
        Engine::World::LoadScope scope(world());
        collector = holder->AddComponent<DefaultCollector>();
        for (std::size_t i = 0; i < distancesBehind.size(); ++i) {
            entities.push_back(world().CreateObject("Piece " + std::to_string(i + 1)));
            entities.back()->GetTransform().SetPosition({0, 0, -distancesBehind[i]});
            collector->Collect(entities.back());
        }
        return holder->AddComponent<TModifier>();
    }

    // Keeps the original order, so a test can tell which object was destroyed even after the
    // collector's list has shrunk.
    std::vector<Ref<SceneObject>> entities;
};

// The default maximum is 30, so one of the 31 pieces must go, and it is the first one collected.
TEST_F(CollectorModifierTest, CountBasedRemovesTheOldestBeyondItsMaximum) {
    Collect<CountBasedCollectorModifier>(std::vector<float>(31, 0.0f));
    test.Frames(1);
    EXPECT_EQ(Pieces().size(), 30u);
    EXPECT_FALSE(entities[0]);
    EXPECT_TRUE(entities[1]);
}

TEST_F(CollectorModifierTest, CountBasedWithANegativeMaximumEmptiesTheCollector) {
    // Both pieces go in one frame and the frame still ends, although a count of 0 is also greater
    // than -1.
    Collect<CountBasedCollectorModifier>({0, 0})->SetMaxCount(-1);
    test.Frames(1);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(CollectorModifierTest, DistanceBasedRemovesFarPiecesOldestFirstUntilANearOne) {
    // 50 and 41 are beyond the default of 40 and are removed. The piece at 10 ends the pass, so
    // the one at 60 stays although it is far away.
    Collect<DistanceBasedCollectorModifier>({50, 41, 10, 60});
    test.Frames(1);
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_TRUE(Pieces()[0] == entities[2]) << "a piece within 40 stops the removal";
    EXPECT_FALSE(entities[0]);
    EXPECT_FALSE(entities[1]);
    EXPECT_TRUE(entities[3]);
}

TEST_F(CollectorModifierTest, DistanceBasedDropsAPieceDestroyedByOthers) {
    Collect<DistanceBasedCollectorModifier>({10, 50, 5});
    world().Destroy(entities[0]);
    // The destroyed piece stood at 10, near enough to end a pass, yet its dead entry must not
    // shield the one behind it. The entry is dropped, the piece at 50 is removed for its distance,
    // and the piece at 5 remains.
    test.Frames(2);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_TRUE(Pieces()[0] == entities[2]);
}

}  // namespace
