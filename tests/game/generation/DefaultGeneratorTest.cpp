/*
 * Exercises a generator that clones templates and lays the clones end to end under a root object.
 * Each clone is moved so that its beginning meets the current end point, and its own ending
 * becomes the next one. These points come from named children, from the piece itself or from an
 * interval component. Clones are recorded both in the collector's list and by number in
 * GeneratedEntities, and clearing the collector empties just the list. Initialize has to run
 * before Generate, which the fixture takes care of.
 */
#include "TrackTemplates.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Scene.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using GenerationTesting::EndingOf;
using GenerationTesting::MakePiece;
using Varidezeroz::Core::DefaultCollector;
using Varidezeroz::Core::DefaultGenerator;
using Varidezeroz::Core::DoublePointInterval;
using Varidezeroz::Core::DoublePointIntervalComponent;

namespace {

// A default generator on "Track" at (5, 0, 0) with its collector, initialised as its
// manager leaves it before the first generation.
class DefaultGeneratorTest : public ::testing::Test {
protected:
    DefaultGeneratorTest() {
        GenerationTesting::AddLevelManager(world());
        track = world().CreateObject("Track");
        // Away from the origin, so that a piece placed at the world origin instead of at the
        // generator would show up in the positions.
        track->GetTransform().SetPosition({5, 0, 0});
        collector = track->AddComponent<DefaultCollector>();
        generator = track->AddComponent<DefaultGenerator>();
        generator->SetCollector(collector);
        generator->Initialize();
    }

    Engine::World& world() { return test.World(); }
    // Looks at root objects only and compares the exact name, giving an empty Ref when nothing
    // matches. A marker found through it is therefore known to have no parent.
    Ref<SceneObject> Find(const std::string& name) {
        for (Engine::Scene* scene : world().LoadedScenes())
            for (SceneObject* root : scene->Roots())
                if (root->GetName() == name) return Ref<SceneObject>(root);
        return {};
    }

    Testing::TestWorld test;
    Ref<SceneObject> track;
    Ref<DefaultCollector> collector;
    Ref<DefaultGenerator> generator;
};

TEST_F(DefaultGeneratorTest, MakesTheRootAndEndPointMarkersNamedAfterItsObject) {
    const Ref<SceneObject> root = Find("[Root] Track");
    ASSERT_TRUE(root);
    EXPECT_TRUE(Find("[End Point] Track"));
    EXPECT_TRUE(generator->Root() == Ref<Transform>(root->GetTransform()));
    EXPECT_EQ(root->GetTransform().Position(), Vector3(5, 0, 0));
}

TEST_F(DefaultGeneratorTest, LaysPiecesEndToEndUnderTheRoot) {
    // The offset (0, 7, -3) given to the template must leave no trace: the first clone stands
    // exactly at the generator, (5, 0, 0).
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30, {0, 7, -3});
    const Ref<SceneObject> first = generator->Generate(piece);
    const Ref<SceneObject> second = generator->Generate(piece);

    EXPECT_EQ(first->GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(second->GetTransform().Position(), EndingOf(*first));
    // Two pieces of 30 from z 0 end at 60, and x stays at the generator's 5.
    EXPECT_EQ(EndingOf(*second), Vector3(5, 0, 60));
    EXPECT_EQ(first->GetTransform().Parent(), generator->Root().Get());
    // While the last piece exists, the end point is that piece's own "Ending" transform and not
    // the separate marker object.
    EXPECT_TRUE(generator->EndPoint() == Ref<Transform>(*second->GetTransform().Find("Ending")));
    EXPECT_EQ(collector->Collection().size(), 2u);
    // A call without an entity number files its clones under 1.
    EXPECT_EQ(generator->GeneratedEntities().at(1).size(), 2u);
}

TEST_F(DefaultGeneratorTest, MarkerNamesAreTrimmedAndCaseInsensitive) {
    const Ref<SceneObject> piece = world().CreateTemplate("Piece");
    // The spaces here and the capitals of "END" below are deliberate: both names must still be
    // recognised.
    world().CreateObject(" Start ", &piece->GetTransform())->GetTransform().SetLocalPosition({0, 0, 2});
    world().CreateObject("END", &piece->GetTransform())->GetTransform().SetLocalPosition({0, 0, 12});
    const Ref<SceneObject> first = generator->Generate(piece);
    const Ref<SceneObject> second = generator->Generate(piece);
    // The beginning, not the root, lands on the anchor.
    EXPECT_EQ(first->GetTransform().Position(), Vector3(5, 0, -2));
    // The first root at -2 puts its end at -2 + 12 = 10. The second beginning goes there, so its
    // root stands at 10 - 2 = 8.
    EXPECT_EQ(second->GetTransform().Position(), Vector3(5, 0, 8));
}

// Without markers both points fall back to the piece's root. Such a piece has no length, and the
// next one lands on the same spot.
TEST_F(DefaultGeneratorTest, PiecesWithoutMarkersStandOnEachOthersRoot) {
    const Ref<SceneObject> piece = world().CreateTemplate("Block");
    const Ref<SceneObject> first = generator->Generate(piece);
    const Ref<SceneObject> second = generator->Generate(piece);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(second->GetTransform().Position(), Vector3(5, 0, 0));
}

TEST_F(DefaultGeneratorTest, OnceTheLastPieceIsGoneTheEndPointMarkerStandsWhereItEnded) {
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30);
    generator->Generate(piece);
    collector->ClearLast();
    test.Frames(1);

    // The "Ending" that served as end point was destroyed with its piece, so the marker object has
    // to answer instead, at 0 + 30, and the next piece carries on from there without a jump.
    const Ref<Transform> endPoint = generator->EndPoint();
    EXPECT_EQ(endPoint->GetSceneObject().GetName(), "[End Point] Track");
    EXPECT_EQ(endPoint->Position(), Vector3(5, 0, 30));
    EXPECT_EQ(generator->Generate(piece)->GetTransform().Position(), Vector3(5, 0, 30));
}

TEST_F(DefaultGeneratorTest, AnIntervalComponentIsUsedAsEdited) {
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30);
    const Ref<SceneObject> marker = world().CreateObject("Marker", &piece->GetTransform());
    marker->GetTransform().SetLocalPosition({0, 0, 10});
    const Ref<Transform> root(piece->GetTransform());
    // The arguments are pivot, beginning and ending. The ending is the marker at 10, so the second
    // piece follows after 10 and not after the 30 that the named child would give.
    piece->AddComponent<DoublePointIntervalComponent>()->SetInterval(
        DoublePointInterval(root, root, Ref<Transform>(marker->GetTransform())));

    const Ref<SceneObject> first = generator->Generate(piece);
    EXPECT_EQ(generator->Generate(piece)->GetTransform().Position(),
              first->GetTransform().Position() + Vector3(0, 0, 10));
}

TEST_F(DefaultGeneratorTest, AnIncompleteIntervalComponentFailsWithoutAStrayPiece) {
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30);
    const Ref<Transform> root(piece->GetTransform());
    // The empty second argument is the beginning. The component is not completed from the piece's
    // named children; the gap is reported as an error.
    piece->AddComponent<DoublePointIntervalComponent>()->SetInterval(DoublePointInterval(root, {}, root));
    try {
        generator->Generate(piece);
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("interval.Beginning is not set"), std::string::npos) << error.what();
    }
    // Lets a frame end first, so that a clone already marked for destruction is no longer counted
    // below.
    test.Frames(1);
    EXPECT_EQ(generator->Root()->ChildCount(), 0u);
    EXPECT_TRUE(collector->Collection().empty());
}

TEST_F(DefaultGeneratorTest, GeneratingBeforeInitializeFailsWithoutAStrayPiece) {
    const Ref<DefaultGenerator> fresh = world().CreateObject("Other")->AddComponent<DefaultGenerator>();
    fresh->SetCollector(collector);
    EXPECT_THROW(fresh->Generate(MakePiece(world(), "Piece", 30)), std::logic_error);
    // The root can be read even before Initialize, and the failed call must not have left a child
    // under it.
    EXPECT_EQ(fresh->Root()->ChildCount(), 0u);
}

TEST_F(DefaultGeneratorTest, ResetPositionStartsTheNextPieceAtTheGeneratorAgain) {
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30);
    generator->Generate(piece);
    const Ref<SceneObject> last = generator->Generate(piece);
    generator->ResetPosition();

    // Right after a reset the end point reads as the world origin, although the generator stands
    // at x 5. The next piece still starts at (5, 0, 0), as the last check shows.
    EXPECT_EQ(generator->EndPoint()->Position(), Vector3::Zero());
    // The last piece's own ending point stays where it is.
    EXPECT_EQ(EndingOf(*last), Vector3(5, 0, 60));
    EXPECT_EQ(generator->Generate(piece)->GetTransform().Position(), Vector3(5, 0, 0));
}

TEST_F(DefaultGeneratorTest, ResetPositionBeforeAnyPieceIsHarmless) {
    generator->ResetPosition();
    EXPECT_EQ(generator->EndPoint()->Position(), Vector3::Zero());
}

TEST_F(DefaultGeneratorTest, ClonesAreFiledUnderTheirEntityNumber) {
    const Ref<SceneObject> piece = MakePiece(world(), "Piece", 30);
    // The second argument is the entity number, under which clones add up: two calls with 3 and
    // one with 4 give lists of two and one.
    generator->Generate(piece, 3);
    generator->Generate(piece, 3);
    generator->Generate(piece, 4);
    collector->Clear();
    test.Frames(1);
    // Entries outlive their entities; only the collector's list is emptied.
    EXPECT_EQ(generator->GeneratedEntities().at(3).size(), 2u);
    EXPECT_EQ(generator->GeneratedEntities().at(4).size(), 1u);
    EXPECT_TRUE(collector->Collection().empty());
}

}  // namespace
