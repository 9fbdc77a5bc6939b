/*
 * Checks how bodies move under the physics system: falling and landing, collision normals, the
 * least mass, kinematic pushes, gravity changes, refusal of values that are not finite, and the
 * number of fixed steps per frame. Tests build objects through the fixture, advance the world with
 * Steps, then read transforms, velocities, the log or the journal of collision messages. Expected
 * numbers rest on sixty steps a second, so thirty steps are half a second.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogLevel.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Engine::Vector3;
using Testing::PhysicsFixture;

class BodyMotionTest : public PhysicsFixture {};

TEST_F(BodyMotionTest, FallingBodyLandsOnAStaticBoxAndHearsTheCollision) {
    // The box is centred at -0.5 and 1 high, so its top lies at y = 0 and a ball of radius 0.5
    // comes to rest with its centre at 0.5.
    auto ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto ball = world().CreateObject("Ball");
    ball->GetTransform().SetPosition({0, 3, 0});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto body = Body(*ball);
    Record(*ball);
    Record(*ground);

    Steps(20);
    EXPECT_LT(ball->GetTransform().Position().y, 3.0f);
    EXPECT_LT(body->Velocity().y, -1.0f) << "falls under the project's gravity";
    Steps(100);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the box";
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.2f);
    ASSERT_GE(journal.size(), 2u);
    // Both sides hear the same contact, the ground first; the order of the two lines is part of
    // what is checked.
    EXPECT_EQ(journal[0], "Ground CollisionEnter Ball");
    EXPECT_EQ(journal[1], "Ball CollisionEnter Ground");
    // A resting contact keeps being reported, so the last line is a stay and not an exit.
    EXPECT_EQ(journal.back().find("CollisionStay") != std::string::npos, true);
}

// Keeps the normal and point of the first collision its object hears.
class FirstCollision : public Engine::Behaviour {
public:
    bool Heard = false;
    Vector3 Normal{0, 0, 0};
    Vector3 Point{0, 0, 0};
    void OnCollisionEnter(const Engine::Collision& collision) override {
        // Later contacts, such as one after a bounce, must not overwrite the values of the first
        // impact.
        if (Heard) return;
        Heard = true;
        Normal = collision.Normal;
        Point = collision.Point;
    }
};

// One ball and one wall placed so that they meet head on. A BallVelocity of zero means the ball is
// dropped, and gravity brings it to the wall.
struct ImpactCase {
    const char* Name;
    Vector3 BallStart;
    Vector3 BallVelocity;
    Vector3 WallCenter;
    Vector3 WallSize;
    Vector3 TowardsBall;  // the normal the ball hears; the wall hears the opposite
    Vector3 Point;        // on the wall's face where the ball meets it
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ImpactCase& impact, std::ostream* out) { *out << impact.Name; }

class CollisionNormalTest : public PhysicsFixture, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(CollisionNormalTest, PointsTowardsTheObjectThatHearsIt) {
    const ImpactCase& impact = GetParam();
    auto wall = Box("Wall", impact.WallCenter, impact.WallSize);
    auto ball = world().CreateObject("Ball");
    ball->GetTransform().SetPosition(impact.BallStart);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto body = Body(*ball);
    // Gravity acts only on the ball that has no velocity of its own. It would pull a flying ball
    // off its straight line, and the contact point would no longer match the table.
    body->SetUseGravity(impact.BallVelocity == Vector3(0, 0, 0));
    body->SetVelocity(impact.BallVelocity);
    FirstCollision& ballHeard = *ball->AddComponent<FirstCollision>();
    FirstCollision& wallHeard = *wall->AddComponent<FirstCollision>();

    Steps(120);
    ASSERT_TRUE(ballHeard.Heard);
    ASSERT_TRUE(wallHeard.Heard);
    // The two sides must hear opposite normals. For the wall along X the face is at 3 - 0.5 = 2.5,
    // the ball hears (-1, 0, 0) and the wall hears (1, 0, 0).
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(ballHeard.Normal[axis], impact.TowardsBall[axis], 0.05f) << "axis " << axis;
        EXPECT_NEAR(wallHeard.Normal[axis], -impact.TowardsBall[axis], 0.05f) << "axis " << axis;
        EXPECT_NEAR(ballHeard.Point[axis], impact.Point[axis], 0.1f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, CollisionNormalTest,
    ::testing::Values(
        ImpactCase{"FallingOntoAFloor", {0, 3, 0}, {0, 0, 0}, {0, -0.5f, 0}, {10, 1, 10}, {0, 1, 0}, {0, 0, 0}},
        ImpactCase{"FlyingIntoAWallAlongX", {0, 0, 0}, {8, 0, 0}, {3, 0, 0}, {1, 4, 4}, {-1, 0, 0}, {2.5f, 0, 0}},
        ImpactCase{"FlyingIntoAWallAlongMinusZ",
                   {0, 0, 0},
                   {0, 0, -8},
                   {0, 0, -3},
                   {4, 4, 1},
                   {0, 0, 1},
                   {0, 0, -2.5f}}),
    [](const auto& test) { return std::string(test.param.Name); });

// A mass of zero or less would make the body immovable in the simulation; it becomes the least mass instead.
class TooSmallMassTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(TooSmallMassTest, BecomesTheLeastMassAndTheBodyStillFalls) {
    auto ball = world().CreateObject("Ball");
    ball->GetTransform().SetPosition({0, 5, 0});
    ball->AddComponent<Engine::SphereCollider>();
    auto body = Body(*ball);
    body->SetMass(GetParam());
    // The mass is raised when it is set, so reading it back gives the least mass and not the value
    // passed in.
    EXPECT_FLOAT_EQ(body->Mass(), Engine::RigidBody::MIN_MASS);
    // An immovable body would still be at height 5 after this half second.
    Steps(30);
    EXPECT_LT(ball->GetTransform().Position().y, 4.0f);
    EXPECT_LT(body->Velocity().y, -3.0f);
}

// Cases are named by index because a test name may hold only letters, digits and underscores,
// which rules out text such as -1.000000.
INSTANTIATE_TEST_SUITE_P(Masses, TooSmallMassTest, ::testing::Values(0.0f, -1.0f, Engine::RigidBody::MIN_MASS / 2),
                         [](const auto& test) { return std::to_string(test.index); });

TEST_F(BodyMotionTest, KinematicMovePositionTravelsInOneStepAndPushesADynamicBody) {
    auto pusher = Box("Pusher", {0, 0, 0}, {1, 1, 1});
    auto kinematic = Body(*pusher, true);
    auto crate = Box("Crate", {1.2f, 0, 0}, {1, 1, 1});
    auto crateBody = Body(*crate);
    // There is no floor, so with gravity the crate would drop out of the pusher's path.
    crateBody->SetUseGravity(false);

    for (int i = 1; i <= 30; ++i) {
        // The argument is a place in the world, not an offset, which is why it grows with i. The
        // faces start 0.2 apart (0.5 and 0.7), so the pusher reaches the crate at about the fourth
        // step.
        kinematic->MovePosition({0.05f * i, 0, 0});
        Steps(1);
        EXPECT_NEAR(pusher->GetTransform().Position().x, 0.05f * i, 1e-5f);
    }
    EXPECT_GT(crate->GetTransform().Position().x, 1.2f) << "pushed out of the way";
    // The velocity of a kinematic body follows from its moves: 0.05 a step at sixty steps a second
    // is 3 units a second.
    EXPECT_NEAR(kinematic->Velocity().x, 0.05f * 60.0f, 0.01f);
}

TEST_F(BodyMotionTest, GravityChangesAtRunTime) {
    auto ball = world().CreateObject("Ball");
    ball->AddComponent<Engine::SphereCollider>();
    auto body = Body(*ball);
    EXPECT_EQ(physics.Gravity(), world().Project().Gravity);
    physics.SetGravity({0, -40, 0});
    Steps(30);
    // Half a second at 40 units per second squared gives 20 units a second downwards.
    EXPECT_NEAR(body->Velocity().y, -20.0f, 0.05f);
    // Without gravity the body is not stopped; it keeps the speed it has reached.
    physics.SetGravity({0, 0, 0});
    Steps(30);
    EXPECT_NEAR(body->Velocity().y, -20.0f, 0.05f);
    // The world pulls again, but this body opts out. If it did not, another half second would take
    // it to -40.
    body->SetUseGravity(false);
    physics.SetGravity({0, -40, 0});
    Steps(30);
    EXPECT_NEAR(body->Velocity().y, -20.0f, 0.05f) << "a body without gravity use keeps its velocity";
}

TEST_F(BodyMotionTest, AProjectSetAfterTheSystemBringsItsGravity) {
    auto ball = world().CreateObject("Ball");
    ball->AddComponent<Engine::SphereCollider>();
    auto body = Body(*ball);
    // Sets a gravity by code first, to show that a project set afterwards replaces it.
    physics.SetGravity({0, 0, 0});
    Engine::ProjectSettings project = world().Project();
    project.Gravity = {0, -40, 0};
    // The project carries the step length too. At any other length thirty steps would not be half
    // a second, and the expected -20 would not hold.
    project.FixedDeltaTime = 1.0f / 60.0f;
    world().SetProject(project);
    EXPECT_EQ(physics.Gravity(), Engine::Vector3(0, -40, 0));
    Steps(30);
    EXPECT_NEAR(body->Velocity().y, -20.0f, 0.05f);
}

TEST_F(BodyMotionTest, ValuesThatAreNotFiniteAreRefusedWithAnErrorNamingTheObject) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto arrow = Box("Arrow", {0, 5, 0}, {0.1f, 0.1f, 1});
    auto body = Body(*arrow);
    // Gives the body a known velocity, so the check after the loop can tell a refused value from
    // one that reset it.
    body->SetVelocity({0, 20, 10});
    struct Case {
        const char* What;
        std::function<void()> Set;
    };
    const Case cases[] = {
        {"velocity",
         [&] {
             body->SetVelocity({nan, 0, 0});
         }},
        {"position",
         [&] {
             body->MovePosition({0, inf, 0});
         }},
        {"mass", [&] { body->SetMass(nan); }},
        {"size",
         [&] {
             arrow->GetComponent<Engine::BoxCollider>()->SetSize({1, nan, 1});
         }},
        {"gravity",
         [&] {
             physics.SetGravity({0, -inf, 0});
         }},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log, so exactly one error must come from its own call.
        test.LogLines().Clear();
        c.Set();
        ASSERT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 1u) << c.What;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "not finite")) << c.What;
        // Gravity belongs to the whole physics system, so its error has no object to name.
        if (std::string(c.What) != "gravity")
            EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Arrow")) << c.What;
    }
    // A refused call leaves the earlier value in place and does not clear it to zero.
    EXPECT_EQ(body->Velocity(), Vector3(0, 20, 10));
    EXPECT_EQ(arrow->GetComponent<Engine::BoxCollider>()->Size(), Vector3(0.1f, 0.1f, 1));
    // A NaN or infinity that had slipped into the simulation would spread to the position within
    // one step.
    Steps(1);
    EXPECT_TRUE(std::isfinite(arrow->GetTransform().Position().y));
}

TEST_F(BodyMotionTest, SixtyFramesASecondRunOneStepEachAndALongFrameCatchesUpBoundedly) {
    struct StepCounter : Engine::Behaviour {
        int Steps = 0;
        void FixedUpdate() override { ++Steps; }
    };
    auto counter = world().CreateObject("Counter")->AddComponent<StepCounter>();
    for (int frame = 0; frame < 600; ++frame) {
        const int before = counter->Steps;
        Steps(1);
        // The counter hears no FixedUpdate in its first frame; from then on every frame must bring
        // exactly one, with no drift over 600 frames.
        ASSERT_EQ(counter->Steps - before, frame == 0 ? 0 : 1) << "frame " << frame;
    }
    const int before = counter->Steps;
    test.Frames(1, 5.0f);  // a stall of five seconds
    // Five seconds would be 300 steps at this rate. The frame's time is capped first, so the bound
    // is the cap divided by the step, plus one for time left over from earlier frames.
    const int bound = static_cast<int>(Engine::Time::DEFAULT_MAXIMUM_DELTA_TIME / world().Time().FixedDeltaTime()) + 1;
    EXPECT_LE(counter->Steps - before, bound);
    // The lower limit shows that the time up to the cap is really caught up and not skipped.
    EXPECT_GE(counter->Steps - before, bound - 1);
    const int afterStall = counter->Steps;
    // Time beyond the cap is dropped. If it were carried over, this ordinary frame would have to
    // run many steps.
    Steps(1);
    EXPECT_LE(counter->Steps - afterStall, 1) << "the stall does not snowball";
}

}  // namespace
