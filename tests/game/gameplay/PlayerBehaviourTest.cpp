/*
 * Drives the player of a small runner course through aiming, shooting, race progress, the end of
 * the level and being knocked down. A test loads the course first, then presses, drags and
 * releases: the press shows the preview, the drag moves the target and recomputes the apex, and
 * the release launches an arrow and gives the world the shot's gravity. Later fixtures add level
 * outcomes and a ball in a hit zone, stepping frames until the effect shows. Unchanged world
 * gravity and an empty arrow list serve as the evidence that nothing was shot.
 */
#include "PlayerCourse.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RagdollController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CaptureLogSink.h"
#include "engine/core/Color.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace RunnerTesting {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float NEAR = 1e-4f;
// World gravity as long as no shot has been launched. A launch replaces it, so tests compare
// against this value to prove that a release did nothing.
const Vector3 ENGINE_GRAVITY{0.0f, -9.81f, 0.0f};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = NEAR) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PlayerBehaviourTest : public PlayerCourse {
protected:
    // The checked at() throws on a bad index, so a list that is too short fails the test instead
    // of reading past its end.
    bool PointActive(std::size_t index) { return Player().PathPoints().at(index)->GetSceneObject().ActiveSelf(); }
    Vector3 PointPosition(std::size_t index) { return Player().PathPoints().at(index)->Position(); }
    bool MarkerActive() { return Player().AimMarker()->GetSceneObject().ActiveSelf(); }
    Vector3 Gravity() { return Engine::PhysicsSystem::Of(test.World()).Gravity(); }
};

TEST_F(PlayerBehaviourTest, BeforeTheFirstFrameItCreatesAHiddenMarkerAndThirtyHiddenPreviewPoints) {
    LoadCourse();
    ASSERT_EQ(Player().PathPoints().size(), 30u);
    EXPECT_FALSE(MarkerActive());
    for (std::size_t i = 0; i < 30; ++i) EXPECT_FALSE(PointActive(i)) << "point " << i;
    EXPECT_FALSE(test.World().IsTemplate(Player().AimMarker()->GetSceneObject())) << "a live copy";
    EXPECT_FALSE(test.World().IsTemplate(Player().PathPoints()[0]->GetSceneObject()));
}

TEST_F(PlayerBehaviourTest, TheSceneSetsTheResolutionTheDragCoefficientsAndTheShotsGravity) {
    // The text continues the player's JSON fields, hence the leading comma. With these
    // coefficients the drag moves the target by 1 * 1 = 1 along X and 3 * 2 = 6 along Z, from 12
    // to 18.
    LoadCourse("", R"(, "resolution": 5, "moveCoefficientX": 1, "moveCoefficientZ": 2, "gravity": -20)");
    EXPECT_EQ(Player().PathPoints().size(), 5u);
    Press();
    Drag({1.0f, 3.0f});
    ExpectNear(Target().Position(), {1.0f, 2.5f, 18.0f});
    Release();
    EXPECT_EQ(Gravity(), Vector3(0.0f, -20.0f, 0.0f));
}

TEST_F(PlayerBehaviourTest, APreviewWithoutPointsIsAConfigurationErrorNamingTheField) {
    LoadCourse("", R"(, "resolution": 0)");
    // The message has to name the object, the component and the field, so that whoever edits the
    // content can find the wrong value.
    EXPECT_TRUE(test.LogLines().Contains(
        Engine::LogLevel::Error, "'Player (PlayerBehaviour)': resolution is 0; the preview needs at least 1 point"));
    test.LogLines().Clear();
}

struct DragCase {
    const char* Name;
    Vector2 Delta;
    Vector3 Target;  // world position after the step, from (0, 2.5, 12) with the spawn point at (0, 2.5, 0)
    float ApexHeight;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes; it has to stay in the namespace of the struct.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.Name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class DragTest : public PlayerBehaviourTest, public ::testing::WithParamInterface<DragCase> {};

// A step that would leave the target 3 or less ahead is dropped as a whole: the sideways part is
// lost too, and the apex keeps its value.
TEST_P(DragTest, MovesTheTargetOnlyFurtherThanThreeAheadOfTheSpawnPointAndRecomputesTheApex) {
    const DragCase& c = GetParam();
    LoadCourse();
    Press();
    Drag(c.Delta);
    ExpectNear(Target().Position(), c.Target);
    EXPECT_NEAR(Player().ApexHeight(), c.ApexHeight, NEAR);
}

// By default one unit of drag moves the target 3 along X and 6 along Z, so -1.5 gives 12 - 9 = 3
// (ignored) and -1.4 gives 3.6 (accepted). The apex is a twelfth of the horizontal distance from
// the spawn point: for (1.5, 18) that is sqrt(326.25) / 12 = 18.0624 / 12 = 1.50520.
INSTANTIATE_TEST_SUITE_P(
    Steps, DragTest,
    ::testing::Values(DragCase{"ForwardAndSideways", {0.5f, 1.0f}, {1.5f, 2.5f, 18.0f}, 1.50520f},
                      DragCase{"TwentyFourAhead", {0.0f, 2.0f}, {0.0f, 2.5f, 24.0f}, 2.0f},
                      DragCase{"NoMovement", {0.0f, 0.0f}, {0.0f, 2.5f, 12.0f}, 1.0f},
                      DragCase{"ExactlyThreeAheadIgnoredWithItsSidewaysPart", {1.0f, -1.5f}, {0.0f, 2.5f, 12.0f}, 1.0f},
                      DragCase{"JustBeyondThreeAhead", {1.0f, -1.4f}, {3.0f, 2.5f, 3.6f}, 0.39051f},
                      DragCase{"BehindTheBowIgnored", {-2.0f, -3.0f}, {0.0f, 2.5f, 12.0f}, 1.0f}),
    [](const auto& test) { return std::string(test.param.Name); });

// Objects is scene JSON placed in the way of the shot. VisiblePoints counts the leading points
// that stay active, so the first hidden one has that index.
struct PreviewCase {
    const char* Name;
    std::string Objects;
    std::size_t VisiblePoints;
    Vector3 Marker;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.Name; }

class PreviewTest : public PlayerBehaviourTest, public ::testing::WithParamInterface<PreviewCase> {};

// The target 24 ahead at the bow's height gives an apex of 2 and points 0.8 apart along Z.
TEST_P(PreviewTest, ShowsThePointsUpToTheFirstStrikeAndPutsTheMarkerWhereThePreviewEnds) {
    const PreviewCase& c = GetParam();
    LoadCourse(c.Objects);
    Press();
    Drag({0.0f, 2.0f});

    const Vector3 spawn = SpawnPosition();
    ExpectNear(PointPosition(0), spawn);
    EXPECT_NEAR(PointPosition(15).y, spawn.y + 2.0f, NEAR) << "half way is the apex";
    // Positions are checked for hidden points as well: a strike cuts off what is shown, while the
    // points behind the wall still lie on the full curve.
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_NEAR(PointPosition(i).z, spawn.z + 0.8f * static_cast<float>(i), 1e-3f) << "point " << i;
        EXPECT_EQ(PointActive(i), i < c.VisiblePoints) << "point " << i;
    }
    EXPECT_TRUE(MarkerActive());
    ExpectNear(Player().AimMarker()->Position(), c.Marker, 1e-3f);
}

// Point i lies at z = 0.8 i and y = 2.5 + 8 f (1 - f) with f = i / 30. The wall's front face is at
// z = 8.35, between point 10 (z 8, y 4.27778) and point 11 (z 8.8, y 4.35778); the cast follows
// the chord between them.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, PreviewTest,
    ::testing::Values(PreviewCase{"NoObstacleEndsOnTheLastPointShortOfTheTarget", "", 30, {0.0f, 2.757778f, 23.2f}},
                      PreviewCase{"WallBetweenPointsTenAndEleven",
                                  R"({"name": "Wall", "transform": {"position": [0, 5, 8.4]},
                                      "components": [{"type": "BoxCollider", "size": [20, 20, 0.1]}]})",
                                  11,
                                  {0.0f, 4.312778f, 8.35f}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PlayerBehaviourTest, APressShowsThePreviewAndPutsTheTargetBackAndAReleaseShootsAndHidesIt) {
    LoadCourse();
    Press();
    EXPECT_TRUE(MarkerActive());
    for (std::size_t i = 0; i < 30; ++i) EXPECT_TRUE(PointActive(i)) << "point " << i;
    Drag({0.0f, 2.0f});

    Release();
    EXPECT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Gravity(), Vector3(0.0f, -40.0f, 0.0f)) << "the shot's gravity is the world's from now on";
    EXPECT_FALSE(MarkerActive());
    for (std::size_t i = 0; i < 30; ++i) EXPECT_FALSE(PointActive(i)) << "point " << i;

    // The drag had taken the target to 24 ahead. A new press puts it back to its starting place
    // relative to its parent, so one aim does not build on the previous one.
    Press();
    ExpectNear(Target().LocalPosition(), {0.0f, 1.5f, 12.0f});
}

// Aimed 24 ahead at the bow's height with an apex of 2 under a gravity of -40, the arrow rises at
// sqrt(160) and reaches the target after 2 sqrt(0.1) seconds.
TEST_F(PlayerBehaviourTest, EachReleaseShootsOneArrowFromTheSpawnPointAlongThePreviewedCurve) {
    LoadCourse();
    Press();
    Drag({0.0f, 2.0f});
    Release();
    std::vector<ArrowBehaviour*> arrows = Arrows();
    ASSERT_EQ(arrows.size(), 1u);
    const Engine::Transform& arrow = arrows[0]->GetTransform();
    ExpectNear(arrow.Position(), SpawnPosition());
    // Without a parent the arrow flies in world space and is not carried along by the runner.
    EXPECT_EQ(arrow.Parent(), nullptr);
    EXPECT_LT(Engine::Quaternion::Angle(arrow.Rotation(), Engine::Quaternion::Euler(10.0f, 0.0f, 0.0f)), 0.01f)
        << "the template's rotation";
    Engine::RigidBody& body = *arrows[0]->GetRigidbody().Get();
    EXPECT_TRUE(body.UseGravity());
    // Rising 2 under a gravity of 40 takes sqrt(2 * 2 / 40) = sqrt(0.1) seconds. The target is
    // level with the bow, so the fall takes as long, about 0.632 seconds in all, and the forward
    // speed is 24 / 0.632 = 37.9.
    const float flightTime = 2.0f * std::sqrt(0.1f);
    ExpectNear(body.Velocity(), {0.0f, std::sqrt(160.0f), 24.0f / flightTime}, 1e-3f);
    ExpectNear(body.Velocity(), Player().CalculateLaunchData().initialVelocity);

    Frames(19);  // half the flight: the apex, 2 above the bow
    EXPECT_NEAR(arrow.Position().y, SpawnPosition().y + 2.0f, 0.2f);
    EXPECT_NEAR(arrow.Position().z, 12.0f, 0.2f);

    // A press with a drag of zero is a complete aim too; the first arrow still exists, so the
    // count reaches 2.
    Press();
    Drag({0.0f, 0.0f});
    Release();
    EXPECT_EQ(Arrows().size(), 2u);
}

// A target raised 5 above the bow, 12 ahead, is out of reach of the apex the drag gives it.
TEST_F(PlayerBehaviourTest, ATargetOutOfReachHidesThePreviewWithoutMovingItAndShootsNothing) {
    LoadCourse();
    Press();
    Drag({0.0f, 2.0f});
    const Vector3 marker = Player().AimMarker()->Position();
    // The target is placed directly, past the drag's own limits. The zero drag that follows leaves
    // it there but recomputes the apex from the 12 ahead, which gives 1, well under the 5 the
    // target is raised.
    Target().SetLocalPosition({0.0f, 6.5f, 12.0f});
    Drag({0.0f, 0.0f});
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_FALSE(PointActive(i)) << "point " << i;
        // With an apex of 1 and a target 5 up, the time of the fall would be the square root of a
        // negative number. This check catches a NaN written into the points.
        EXPECT_TRUE(std::isfinite(PointPosition(i).y)) << "point " << i;
    }
    ExpectNear(Player().AimMarker()->Position(), marker);

    Release();
    EXPECT_TRUE(Arrows().empty()) << "no launch";
    EXPECT_EQ(Gravity(), ENGINE_GRAVITY);
}

// The marker follows the trajectory's solution, but only while the preview is shown.
TEST_F(PlayerBehaviourTest, AnUnsolvedTrajectoryHidesTheMarkerUntilItIsSolvedAgainWhileThePreviewIsShown) {
    LoadCourse();
    Press();
    Drag({0.0f, 2.0f});
    ASSERT_TRUE(MarkerActive());
    Target().SetLocalPosition({0.0f, 6.5f, 12.0f});
    Drag({0.0f, 0.0f});
    EXPECT_FALSE(MarkerActive()) << "out of reach";
    // Level with the bow and 24 ahead, the target gets an apex of 2, so the next drag has a
    // solution again.
    Target().SetLocalPosition({0.0f, 1.5f, 24.0f});
    Drag({0.0f, 0.0f});
    EXPECT_TRUE(MarkerActive()) << "in reach again";
    EXPECT_TRUE(PointActive(29));

    // The same change from unsolved to solved, now after the release: solving alone must not bring
    // the marker back.
    Release();
    Target().SetLocalPosition({0.0f, 6.5f, 12.0f});
    Drag({0.0f, 0.0f});
    Target().SetLocalPosition({0.0f, 1.5f, 24.0f});
    Drag({0.0f, 0.0f});
    EXPECT_FALSE(MarkerActive()) << "released: the preview is not shown";
}

// Entries the content puts in the list come first; the preview still spaces its 30 points by the
// resolution and ends the marker on point 29, short of the target 24 ahead.
TEST_F(PlayerBehaviourTest, ContentEntriesInThePointListNeitherStretchNorExtendThePreview) {
    LoadCourse(R"({"name": "Extra"})", R"(, "path": ["Extra"])");
    // One entry from the content plus the 30 that the player makes. Dividing the way by the list
    // size would space the points 24 / 31 = 0.774 apart instead of 0.8, and ending on the last
    // entry would put the marker at 24 instead of 23.2.
    ASSERT_EQ(Player().PathPoints().size(), 31u);
    Press();
    Drag({0.0f, 2.0f});
    const Vector3 spawn = SpawnPosition();
    for (std::size_t i = 0; i < 30; ++i)
        EXPECT_NEAR(PointPosition(i).z, spawn.z + 0.8f * static_cast<float>(i), 1e-3f) << "point " << i;
    ExpectNear(Player().AimMarker()->Position(), PointPosition(29), 1e-3f);
    EXPECT_NEAR(Player().AimMarker()->Position().z, 23.2f, 1e-3f);
}

struct ProgressCase {
    float Z;
    float Progress;
};

class ProgressTest : public PlayerBehaviourTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, TheBlueRaceMarkShowsTheShareOfTheWayToTheFinishUnclamped) {
    LoadCourse();
    EXPECT_EQ(PlayerMark().MarkImage->GetColor(), Engine::Color::Blue());
    EXPECT_TRUE(PlayerMark().GetSceneObject().ActiveSelf());
    // The body is moved directly, without starting the level; the frame that follows lets the mark
    // pick up the new place.
    PlayerRunner().Body->SetPosition({0.0f, 1.0f, GetParam().Z});
    Frames(1);
    EXPECT_NEAR(PlayerMark().MarkRect->AnchoredPosition().x, Race().GetPositionFromProgress(GetParam().Progress).x,
                1e-2f);
}

// With the finish at 100, z = 50 is a share of 0.5. The case at 120 expects 1.2, so clamping the
// share to 1 would fail it.
INSTANTIATE_TEST_SUITE_P(Positions, ProgressTest,
                         ::testing::Values(ProgressCase{0.0f, 0.0f}, ProgressCase{50.0f, 0.5f},
                                           ProgressCase{PlayerCourse::FINISH_Z, 1.0f}, ProgressCase{120.0f, 1.2f}));

// End points to the LevelManager method that ends the level, and Trigger names the animator
// trigger expected for that outcome.
struct EndCase {
    const char* Name;
    void (LevelManager::*End)();
    const char* Trigger;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.Name; }

class EndOfLevelTest : public PlayerBehaviourTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfLevelTest, TheEndHidesThePreviewPlaysTheGestureAndTakesNoMoreInput) {
    const EndCase& c = GetParam();
    LoadCourse();
    Levels().StartLevel();
    // The level ends in the middle of an aim, so there is a visible preview to hide and a pending
    // shot that the later release must not fire.
    Press();
    Drag({0.0f, 2.0f});
    (Levels().*c.End)();
    EXPECT_FALSE(Player().IsInputActive());
    EXPECT_FALSE(MarkerActive());
    EXPECT_FALSE(PointActive(0));
    Frames(1);
    EXPECT_EQ(PlayerRunner().Model->TriggerCount(c.Trigger), 1);

    Release();
    Press();
    Drag({0.0f, 1.0f});
    EXPECT_TRUE(Arrows().empty()) << "no launch";
    EXPECT_EQ(Gravity(), ENGINE_GRAVITY);
    EXPECT_FALSE(MarkerActive());
    // A drag of 1 that still counted would move the target by 6, far outside this tolerance.
    EXPECT_NEAR(Target().Position().z, 24.0f, 0.5f) << "the target no longer follows the drag";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EndOfLevelTest,
                         ::testing::Values(EndCase{"Won", &LevelManager::WinLevel, "Dance"},
                                           EndCase{"Lost", &LevelManager::LoseLevel, "Disappointed"}),
                         [](const auto& test) { return std::string(test.param.Name); });

// Records the big balls that strike the player.
class StrikeCounter : public Engine::Behaviour {
public:
    // Tests wait for this count before they check that nothing happened; otherwise a ball that
    // missed the player would pass as well.
    int Strikes = 0;
    void OnCollisionEnter(const Engine::Collision& collision) override {
        if (collision.GetSceneObject().GetName() == "Player") ++Strikes;
    }
};

// A hit zone over the track from z = 2 to 22 and a big ball at z = 6 in the player's way.
class KnockDownTest : public PlayerBehaviourTest {
protected:
    void LoadHazard() { LoadCourse(ZoneObject("Hazard", "HitZone", 2.0f, 20.0f) + ", " + BallObject("Ball", 6.0f)); }
    // Runs the level until the ball knocks the player down.
    void RunIntoTheBall() {
        Levels().StartLevel();
        // A fatal assertion leaves just this helper, which must return void for it; the calling
        // test goes on after a failure here.
        ASSERT_TRUE(FramesUntil([this] { return Player().IsDead(); }, 120));
    }
    Engine::RagdollController& Ragdoll() {
        return *PlayerRunner().Model->GetComponent<Engine::RagdollController>().Get();
    }
    // Frames of real time at 60 frames a second.
    static constexpr int SECONDS_2 = 120;
    // The two seconds on the ground plus the half second between getting up and running on.
    static constexpr int SECONDS_2_5 = 150;
};

TEST_F(KnockDownTest, TheRagdollFallsGetsUpAfterTwoRealSecondsAndTheRunGoesOnHalfASecondLater) {
    LoadHazard();
    RunIntoTheBall();
    // The copy is taken once, and its pointers are read again after later frames to follow the
    // same runner through the recovery.
    const Runner runner = PlayerRunner();
    EXPECT_TRUE(runner.Move->isStop);
    EXPECT_EQ(runner.Move->localSpeed, 0.0f);
    EXPECT_FALSE(runner.Stuff->ActiveSelf());
    EXPECT_EQ(Ragdoll().State(), Engine::RagdollController::DEAD);

    // Slowed game time does not slow the recovery.
    test.World().Time().SetTimeScale(0.5f);
    // Two checks, at 118 and 120 frames, bracket the two seconds. At half game speed 120 frames
    // are one second of game time, so a recovery timed by game time would still be down at the
    // second check.
    Frames(SECONDS_2 - 2);
    EXPECT_EQ(Ragdoll().State(), Engine::RagdollController::DEAD);
    Frames(2);
    EXPECT_EQ(Ragdoll().State(), Engine::RagdollController::ALIVE);
    // The ragdoll is up, but the run stays stopped for another 30 frames.
    EXPECT_TRUE(runner.Move->isStop);
    Frames(SECONDS_2_5 - SECONDS_2);
    EXPECT_FALSE(runner.Move->isStop);
    EXPECT_EQ(runner.Move->localSpeed, 10.0f);
    EXPECT_TRUE(runner.Stuff->ActiveSelf());
    EXPECT_TRUE(Player().IsDead()) << "still inside the hit zone";
    Press();
    EXPECT_FALSE(MarkerActive()) << "no aiming while down";

    // The zone is moved away rather than the player, so the recovered run is left undisturbed; the
    // frames after it let the exit from the zone be noticed.
    Engine::Transform& zone = Root("Hazard").GetTransform();
    zone.SetPosition(zone.Position() + Vector3(0.0f, -10.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(Player().IsDead()) << "leaving the zone ends it";
    Press();
    EXPECT_TRUE(MarkerActive());
}

TEST_F(KnockDownTest, AReleaseWhileDownShootsNothingAndKeepsThePreviewButTheDragStillAims) {
    LoadHazard();
    // The aim starts before the run, so the preview is already up when the ball strikes and the
    // release comes while the player is down.
    Press();
    Drag({0.0f, 1.0f});
    RunIntoTheBall();
    Release();
    EXPECT_TRUE(Arrows().empty()) << "no launch";
    EXPECT_EQ(Gravity(), ENGINE_GRAVITY);
    EXPECT_TRUE(MarkerActive());
    EXPECT_TRUE(PointActive(0));

    // The runner is stopped, so the drag alone changes the target's place: 1 * 6 = 6.
    const float targetZ = Target().Position().z;
    Drag({0.0f, 1.0f});
    EXPECT_NEAR(Target().Position().z, targetZ + 6.0f, NEAR);
}

TEST_F(KnockDownTest, ABallOutsideAHitZoneDoesNothing) {
    LoadCourse(BallObject("Ball", 6.0f));
    StrikeCounter& counter = *Root("Ball").AddComponent<StrikeCounter>().Get();
    Levels().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return counter.Strikes > 0; }, 120));
    // A few more frames after the contact give a late knock-down time to show.
    Frames(5);
    EXPECT_FALSE(Player().IsDead());
    EXPECT_FALSE(PlayerRunner().Move->isStop);
    EXPECT_EQ(Ragdoll().State(), Engine::RagdollController::ALIVE);
}

// Up and running again, but still inside the hit zone, the player counts as down.
TEST_F(KnockDownTest, ASecondBallBeforeLeavingTheHitZoneDoesNotKnockTheRunnerDownAgain) {
    LoadHazard();
    RunIntoTheBall();
    // One frame past the whole recovery: the run goes on, but the player is still in the zone and
    // counts as down.
    Frames(SECONDS_2_5 + 1);
    ASSERT_FALSE(PlayerRunner().Move->isStop);

    Engine::SceneObject& second = *test.World().CreateObject("Second").Get();
    // The second ball carries the big ball's tag and drops from 3 above the player, so the strike
    // is a real one and it is the player's state that keeps the runner up.
    second.SetTag("BigBall");
    second.GetTransform().SetPosition(Root("Player").GetTransform().Position() + Vector3(0.0f, 3.0f, 0.0f));
    second.AddComponent<Engine::SphereCollider>();
    second.AddComponent<Engine::RigidBody>();
    StrikeCounter& counter = *second.AddComponent<StrikeCounter>().Get();
    ASSERT_TRUE(FramesUntil([&] { return counter.Strikes > 0; }, 60));
    Frames(2);
    EXPECT_FALSE(PlayerRunner().Move->isStop);
    EXPECT_EQ(Ragdoll().State(), Engine::RagdollController::ALIVE);
    EXPECT_TRUE(Player().IsDead());
}

// StaysStopped is the state expected after the recovery time has passed: no speed and the runner's
// stuff still hidden.
struct OutcomeCase {
    const char* Name;
    void (LevelManager::*End)();
    bool StaysStopped;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.Name; }

class KnockDownOutcomeTest : public KnockDownTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The level ends while the recovery is pending. After a win the recovery leaves the runner
// stopped; after a loss it restores the speed of 10 and the stuff, yet input stays off in both
// cases.
TEST_P(KnockDownOutcomeTest, TheRecoveryRestartsTheRunUnlessTheLevelWasWon) {
    LoadHazard();
    RunIntoTheBall();
    (Levels().*GetParam().End)();
    Frames(SECONDS_2_5 + 1);
    const Runner runner = PlayerRunner();
    EXPECT_EQ(runner.Move->isStop, GetParam().StaysStopped);
    EXPECT_EQ(runner.Move->localSpeed, GetParam().StaysStopped ? 0.0f : 10.0f);
    EXPECT_EQ(runner.Stuff->ActiveSelf(), !GetParam().StaysStopped);
    EXPECT_FALSE(Player().IsInputActive());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, KnockDownOutcomeTest,
                         ::testing::Values(OutcomeCase{"Won", &LevelManager::WinLevel, true},
                                           OutcomeCase{"Lost", &LevelManager::LoseLevel, false}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The whole way from the pointer: 200 pixels up at 100 dots per inch is 2 inches of drag.
TEST_F(PlayerBehaviourTest, ADragOnTheInputPanelAimsAndTheReleaseShoots) {
    LoadCourse();
    auto source = std::make_unique<Engine::ScriptedPointerSource>(100.0f);
    // The reference is taken before the move, which empties the local pointer; the input service
    // then owns the source, and the test goes on scripting it through the reference.
    Engine::ScriptedPointerSource& script = *source;
    Engine::InputService::Install(test.World()).SetSource(std::move(source));
    // Stamps an event half a frame past the current real time, so that it falls inside the next
    // frame rather than on its edge.
    const auto next = [this] { return test.World().Time().RealtimeSinceStartup() + FRAME / 2.0; };

    script.MouseDown(next(), {540, 500});
    Frames(1);
    EXPECT_TRUE(MarkerActive());
    script.MouseMove(next(), {540, 700});
    Frames(1);
    // The 2 inches of drag move the target by 2 * 6 = 12, from 12 to 24, which gives the apex of
    // 24 / 12 = 2.
    ExpectNear(Target().Position(), {0.0f, 2.5f, 24.0f});
    EXPECT_NEAR(Player().ApexHeight(), 2.0f, NEAR);
    script.MouseUp(next(), {540, 700});
    Frames(1);
    EXPECT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Gravity(), Vector3(0.0f, -40.0f, 0.0f));
    EXPECT_FALSE(MarkerActive());
}

}  // namespace

}  // namespace RunnerTesting
