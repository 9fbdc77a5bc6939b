#include "BotLane.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RagdollController.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/AimingBehaviour.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using GameplayTesting::BotLane;

class EnemyBehaviourTest : public BotLane {
public:
    // Steps one frame and tells whether the bot shot in it.
    // Pooled arrows come back: a shot is a new arrow or a new shot of the same one.
    bool ShotInFrame(float frameTime = FRAME) {
        const ArrowBehaviour* before = Bot().CurrentArrow();
        const std::uint32_t shotBefore = before ? before->Shot() : 0;
        Frames(1, frameTime);
        const ArrowBehaviour* after = Bot().CurrentArrow();
        return after && (after != before || after->Shot() != shotBefore);
    }
    void NudgeAim() { Aim().SetLocalPosition(Aim().LocalPosition() + Vector3{0.01f, 0, 0}); }
    // A dynamic ball of radius 0.5 tagged "BigBall" flying at the bot from 3 units ahead.
    void ThrowBigBall() {
        WriteContent("templates/Ball.json", R"({"name": "Ball", "tag": "BigBall", "layer": "Ball", "components": [
          {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5}]})");
        Ref<SceneObject> ball = World().Instantiate(*library.LoadTemplate("templates/Ball.json").Get());
        ball->GetTransform().SetPosition(Root("Bot").GetTransform().Position() + Vector3{0, 0, 3});
        ball->GetComponent<Engine::RigidBody>()->SetVelocity({0, 0, -20});
    }
    void ExpectRunning() {
        EXPECT_FALSE(Bot().IsDead());
        EXPECT_TRUE(Bot().IsLaunchEnable());
        EXPECT_FALSE(Runner().isStop);
        EXPECT_EQ(Runner().localSpeed, Runner().speed);
        EXPECT_TRUE(BotPart("Bow").ActiveSelf());
        EXPECT_EQ(Pupet().State(), Engine::RagdollController::ALIVE);
    }
    void ExpectDown() {
        EXPECT_TRUE(Bot().IsDead());
        EXPECT_FALSE(Bot().IsLaunchEnable());
        EXPECT_TRUE(Runner().isStop);
        EXPECT_EQ(Runner().localSpeed, 0.0f);
        EXPECT_FALSE(BotPart("Bow").ActiveSelf());
    }
};

TEST_F(EnemyBehaviourTest, ABotWhoseAimNeverMovesNeverShoots) {
    Load();
    Levels().StartLevel();
    for (int frame = 0; frame < 40; ++frame) EXPECT_FALSE(ShotInFrame(0.25f)) << "frame " << frame;
}

struct TimerCase {
    const char* Name;
    // One letter per frame of 0.25 s: M the aim moved before the frame, S it stayed.
    const char* Frames;
    // Per frame: whether the bot shot in it.
    const char* Shots;
};

class ShotTimer : public EnemyBehaviourTest, public ::testing::WithParamInterface<TimerCase> {};

// 0.75 s of aim movement does not exceed 0.8 s, 1 s does; the count starts again after a shot.
TEST_P(ShotTimer, OnlyFramesInWhichTheAimMovedCount) {
    Load();
    const std::string frames = GetParam().Frames;
    std::string shots;
    for (char frame : frames) {
        if (frame == 'M') NudgeAim();
        shots += ShotInFrame(0.25f) ? 'x' : '.';
    }
    EXPECT_EQ(shots, GetParam().Shots);
}

INSTANTIATE_TEST_SUITE_P(Frames, ShotTimer,
                         ::testing::Values(TimerCase{"MovingEveryFrame", "MMMMMMMMMMMM", "...x...x...x"},
                                           TimerCase{"StillFramesDoNotCount", "MSMSSMMSMMMM", "......x....x"}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The aim keeps moving all through a push back (a second), enough for four shots; none comes
// until the bot is on its feet again.
TEST_F(EnemyBehaviourTest, ABotPushedBackHoldsItsFireUntilThePushEnds) {
    Load();
    Runner().PushBack();
    ASSERT_TRUE(Bot().IsPushBack());
    int pushedFrames = 0;
    while (Bot().IsPushBack() && pushedFrames < 40) {
        NudgeAim();
        EXPECT_FALSE(ShotInFrame(0.125f)) << "frame " << pushedFrames << " of the push back";
        ++pushedFrames;
    }
    ASSERT_FALSE(Bot().IsPushBack());
    ASSERT_GE(pushedFrames, 7) << "the push back lasts its second";
    bool shot = false;
    for (int frame = 0; frame < 12 && !shot; ++frame) {
        NudgeAim();
        shot = ShotInFrame(0.125f);
    }
    EXPECT_TRUE(shot) << "the bot shoots again after the push back";
}

struct ReactionCase {
    const char* Name;
    const char* Timing;  // the bot's fields, as a level sets them
    // Per frame of 0.25 s, the aim moving in each: whether the bot shot in it.
    const char* Shots;
};

class ReactionDelay : public EnemyBehaviourTest, public ::testing::WithParamInterface<ReactionCase> {};

// A bot that runs into a zone where it aims at its own buttons first takes the level's reaction
// delay in, then shoots at the level's cadence.
TEST_P(ReactionDelay, TheFirstShotInAZoneWaitsForTheDelayTheNextOnesKeepTheCadence) {
    Load(R"(, {"name": "Stop", "layer": "StopZone", "transform": {"position": [0, 1, 50]},
               "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]})");
    Engine::JsonFieldReader::Read(Bot(), GetParam().Timing, Engine::ContentLocation::InFile("the test's level"),
                                  World().Project());
    Root("Stop").GetTransform().SetPosition({0, 1, 0});
    std::string shots;
    for (int frame = 0; frame < 13; ++frame) {
        NudgeAim();
        shots += ShotInFrame(0.25f) ? 'x' : '.';
    }
    EXPECT_EQ(shots, GetParam().Shots);
}

INSTANTIATE_TEST_SUITE_P(Timings, ReactionDelay,
                         ::testing::Values(ReactionCase{"NoDelay", R"({"reactionDelay": 0})", "...x...x...x."},
                                           ReactionCase{"HalfASecond", R"({"reactionDelay": 0.5})", ".....x...x..."},
                                           ReactionCase{"ASlowCadence", R"({"timeLauch": 1.6, "reactionDelay": 1})",
                                                        "..........x.."}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The other zone holds a button that is off: the bot's aim lands on it every step, the bot shoots
// until an arrow switches it on, and then the aim rests and the shooting stops.
TEST_F(EnemyBehaviourTest, ShootsAQualifyingButtonUntilAHitTakesItOutOfQualification) {
    Load();
    const Ref<SceneObject> button = Button("Button", OTHER_ZONE);
    TargetButtonBehaviour& target = *button->GetComponent<TargetButtonBehaviour>();
    int shots = 0;
    for (int frame = 0; frame < 240 && !target.isActive; ++frame) shots += ShotInFrame() ? 1 : 0;
    ASSERT_TRUE(target.isActive) << "an arrow pressed the button";
    EXPECT_EQ(shots, 1);
    for (int frame = 0; frame < 240; ++frame) EXPECT_FALSE(ShotInFrame()) << "frame " << frame;
    EXPECT_TRUE(target.isActive);
}

// The apex rises the height difference plus 0.2 above the spawn point, so an aim above or below
// it is always reached.
TEST_F(EnemyBehaviourTest, TheLaunchReachesTheAimOverAnApexAboveTheHeightDifference) {
    Load();
    const Vector3 spawn = BotPart("Spawn").GetTransform().Position();
    for (const Vector3 aim : {Vector3{2, 8, 15}, Vector3{-1, 0.5f, 9}, Vector3{0, 3, 1}}) {
        Aim().SetPosition(aim);
        const EnemyBehaviour::LaunchData launch = Bot().CalculateLaunchData();
        const float g = -40.0f;
        const float t = launch.timeToTarget;
        const Vector3 arrival = spawn + launch.initialVelocity * t + Vector3{0, g * t * t / 2, 0};
        EXPECT_LT(Vector3::Distance(arrival, aim), 1e-3f) << aim.y;
        const float apex = spawn.y + launch.initialVelocity.y * launch.initialVelocity.y / (-2 * g);
        EXPECT_NEAR(apex, spawn.y + std::fabs(aim.y - spawn.y) + 0.2f, 1e-3f) << aim.y;
    }
}

// An arrow entering the bot's object on layer "Bot" knocks it down and takes its arrow in flight
// along; it gets up after 2 s and runs again after 2.5 s of real time, whatever the time scale.
TEST_F(EnemyBehaviourTest, AnArrowKnocksTheBotDownUntilItRecoversInRealTime) {
    Load();
    Levels().StartLevel();
    Frames(1);
    Aim().SetPosition({0, 3, 60});
    Bot().Launch();
    ASSERT_TRUE(Bot().CurrentArrow());
    const Ref<SceneObject> inFlight(&Bot().CurrentArrow()->GetSceneObject());
    const Vector3 botAt = Root("Bot").GetTransform().Position();
    const Ref<SceneObject> arrow = Arrow(botAt + Vector3{0, 0, 1.5f}, {0, 0, -10});
    World().Time().SetTimeScale(0.5f);
    for (int frame = 0; frame < 30 && !Bot().IsDead(); ++frame) Frames(1);

    ASSERT_TRUE(Bot().IsDead());
    Frames(1);
    EXPECT_FALSE(arrow) << "the striking arrow is removed at once";
    EXPECT_FALSE(inFlight && inFlight->ActiveInHierarchy()) << "the bot's arrow in flight vanishes";
    EXPECT_EQ(Bot().CurrentArrow(), nullptr);
    ExpectDown();
    EXPECT_EQ(Pupet().State(), Engine::RagdollController::DEAD);
    // Frames of 1/60 s after the strike, at half the game speed.
    Frames(117);
    EXPECT_EQ(Pupet().State(), Engine::RagdollController::DEAD) << "down for 2 s";
    Frames(4);
    EXPECT_EQ(Pupet().State(), Engine::RagdollController::ALIVE) << "up after 2 s";
    EXPECT_TRUE(Bot().IsDead()) << "but not yet running";
    Frames(26);
    EXPECT_TRUE(Bot().IsDead()) << "down for 2.5 s";
    Frames(4);
    ExpectRunning();
}

struct BallCase {
    const char* Name;
    bool InHitZone;
    bool PushedBack;
    bool KnocksDown;
};

class BigBallStrikes : public EnemyBehaviourTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(BigBallStrikes, OnlyInsideAHitZoneItKnocksTheBotDown) {
    Load(GetParam().InHitZone ? R"(, {"name": "Hazard", "layer": "HitZone", "transform": {"position": [0, 1, 0]},
                                     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 12]}]})"
                              : "");
    EXPECT_EQ(Bot().IsInHitZone(), GetParam().InHitZone);
    if (GetParam().PushedBack) {
        Runner().PushBack();
        ASSERT_TRUE(Bot().IsPushBack());
        Frames(5);
    }
    ThrowBigBall();
    Frames(20);
    EXPECT_EQ(Bot().IsDead(), GetParam().KnocksDown);
    EXPECT_EQ(Pupet().State(),
              GetParam().KnocksDown ? Engine::RagdollController::DEAD : Engine::RagdollController::ALIVE);
}

INSTANTIATE_TEST_SUITE_P(Places, BigBallStrikes,
                         ::testing::Values(BallCase{"OutsideAHitZone", false, false, false},
                                           BallCase{"InsideAHitZone", true, false, true},
                                           BallCase{"InsideAHitZoneWhilePushedBack", true, true, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

struct EndCase {
    const char* Name;
    bool Win;
    const char* Gesture;
    bool RunsAgain;
};

class LevelEndsDuringAKnockDown : public EnemyBehaviourTest, public ::testing::WithParamInterface<EndCase> {};

// The bot shows disappointment at the player's win and cheers at the loss; only a win keeps a
// knocked-down bot down.
TEST_P(LevelEndsDuringAKnockDown, OnlyAWinKeepsTheBotDown) {
    Load();
    Levels().StartLevel();
    Frames(10);
    Bot().Dead();
    Frames(30);
    GetParam().Win ? Levels().WinLevel() : Levels().LoseLevel();
    EXPECT_EQ(BotPart("Model").GetComponent<Engine::Animator>()->TriggerCount(GetParam().Gesture), 1);
    Frames(150);
    if (GetParam().RunsAgain) {
        EXPECT_FALSE(Bot().IsDead());
        EXPECT_FALSE(Runner().isStop);
        EXPECT_TRUE(BotPart("Bow").ActiveSelf());
    } else {
        EXPECT_TRUE(Bot().IsDead());
        EXPECT_TRUE(Runner().isStop);
        EXPECT_FALSE(BotPart("Bow").ActiveSelf());
    }
    EXPECT_EQ(Pupet().State(), Engine::RagdollController::ALIVE) << "it gets up either way";
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelEndsDuringAKnockDown,
                         ::testing::Values(EndCase{"Won", true, "Disappointed", false},
                                           EndCase{"Lost", false, "Dance", true}),
                         [](const auto& test) { return std::string(test.param.Name); });

// A bot cleared with its level while down is not recovered later: nothing reaches the freed bot.
TEST_F(EnemyBehaviourTest, ABotClearedWhileDownIsNotRecoveredAfterwards) {
    Load();
    Levels().StartLevel();
    Bot().Dead();
    Frames(30);
    World().Destroy(Root("Bot"));
    Frames(180);
    EXPECT_EQ(World().FindObjectOfType<EnemyBehaviour>(), nullptr);
}

struct ZoneCase {
    const char* Layer;
    const char* Tag;
};

class OwnTargetZone : public EnemyBehaviourTest, public ::testing::WithParamInterface<ZoneCase> {};

// Halted, on a treadmill or in a shot zone the bot aims at its own buttons and may shoot; once
// out of the zone it aims at the others.
TEST_P(OwnTargetZone, InsideItTheBotAimsAtItsOwnButtonsAndOutsideAtTheOthers) {
    Load(std::string(R"(, {"name": "Zone", "layer": ")") + GetParam().Layer + R"(", "tag": ")" + GetParam().Tag +
         R"(", "transform": {"position": [0, 1, 0]},
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]})");
    Bot().ShootDisable();
    Frames(1);
    EXPECT_TRUE(Aiming().IsActiveOwnZone());
    EXPECT_TRUE(BotPart("OwnZone").ActiveSelf());
    EXPECT_FALSE(BotPart("OtherZone").ActiveSelf());
    EXPECT_TRUE(Bot().IsLaunchEnable());

    Root("Zone").GetTransform().SetPosition({0, -20, 0});
    Frames(2);
    EXPECT_FALSE(Aiming().IsActiveOwnZone());
    EXPECT_FALSE(BotPart("OwnZone").ActiveSelf());
    EXPECT_TRUE(BotPart("OtherZone").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Layers, OwnTargetZone,
                         ::testing::Values(ZoneCase{"StopZone", "Untagged"}, ZoneCase{"ShotZone", "Untagged"},
                                           ZoneCase{"PushBack", "FastZone"}),
                         [](const auto& test) { return std::string(test.param.Layer); });

// Indicator 0 in red, following 1 - (distance to the finish) / (distance at the start).
TEST_F(EnemyBehaviourTest, ReportsItsRaceProgressOnIndicatorZeroInRed) {
    Load();
    const RaceIndicatorBehaviour& mark = *Race().Indicators().at(0);
    EXPECT_TRUE(mark.GetSceneObject().ActiveSelf());
    EXPECT_EQ(mark.MarkImage->GetColor(), Engine::Color::Red());
    EXPECT_EQ(mark.MarkRect->AnchoredPosition(), Race().GetPositionFromProgress(0.0f));
    Levels().StartLevel();
    Frames(60);
    const float z = Root("Bot").GetTransform().Position().z;
    ASSERT_GT(z, 5.0f);
    const float progress = 1.0f - Vector3::Distance(Root("Bot").GetTransform().Position(), {0, 1, FINISH_Z}) / FINISH_Z;
    EXPECT_NEAR(progress, z / FINISH_Z, 0.01f);
    EXPECT_LT(Engine::Vector2::Distance(mark.MarkRect->AnchoredPosition(), Race().GetPositionFromProgress(progress)),
              0.5f);
}

struct ProgressCase {
    float Z;
    float Progress;
};

class BotProgress : public EnemyBehaviourTest, public ::testing::WithParamInterface<ProgressCase> {};

// Past its finish point the bot's mark keeps moving on rather than falling back. The body settles a
// little on the track within the frame, hence half a pixel of slack.
TEST_P(BotProgress, TheRedMarkShowsTheShareOfTheWayToTheFinishUnclamped) {
    Load();
    Root("Bot").GetComponent<Engine::RigidBody>()->SetPosition({0, 1, GetParam().Z});
    Frames(1);
    const RaceIndicatorBehaviour& mark = *Race().Indicators().at(0);
    EXPECT_NEAR(mark.MarkRect->AnchoredPosition().x, Race().GetPositionFromProgress(GetParam().Progress).x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Positions, BotProgress,
                         ::testing::Values(ProgressCase{0.0f, 0.0f}, ProgressCase{50.0f, 0.5f},
                                           ProgressCase{BotLane::FINISH_Z, 1.0f}, ProgressCase{120.0f, 1.2f}));

}  // namespace
