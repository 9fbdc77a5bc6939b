/*
 * Changes the scale of objects in small scenes and checks what they touch afterwards, through the
 * journal of contacts or the height at which a body comes to rest. In the zone tests the balls
 * have no gravity, so only the reach of the zone decides whether a contact begins or ends. The
 * last two tests use falling bodies, which have to drop once their own collider has shrunk.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogLevel.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <ostream>
#include <string>
#include <utility>

// A collider follows its object's scale at run time, whether the change keeps its proportions
// (the shapes are rescaled in place) or not (they are built anew).
namespace {

using Engine::Vector3;

// Both cases used below stretch a zone of size 1 by 2.5 along x, the side on which the ball waits.
struct ScaleCase {
    const char* Name;
    Vector3 Grown;
};

class ScaledColliderTest : public Testing::PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledColliderTest, AZoneThatGrowsAndShrinksTakesInAndLetsOutABodyBesideIt) {
    auto zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto ball = world().CreateObject("Ball");
    // The ball fills x 1.0 to 1.4, and the zone of size 1 ends at 0.5. Scaled by 2.5 the zone ends
    // at 1.25 and overlaps the ball; scaled by 0.5 it ends at 0.25 and has let go of it.
    ball->GetTransform().SetPosition({1.2f, 0, 0});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    Body(*ball)->SetUseGravity(false);
    Record(*zone);
    Steps(5);
    ASSERT_TRUE(journal.empty()) << "the ball starts beside the zone";

    zone->GetTransform().SetLocalScale(GetParam().Grown);
    Steps(2);
    EXPECT_TRUE(Heard("Zone TriggerEnter Ball"));

    journal.clear();
    zone->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Steps(2);
    EXPECT_TRUE(Heard("Zone TriggerExit Ball"));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledColliderTest,
                         ::testing::Values(ScaleCase{"Uniform", {2.5f, 2.5f, 2.5f}},
                                           ScaleCase{"AlongOneAxis", {2.5f, 1, 1}}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ScaledColliderTest, AZoneThatGrowsAlongOneAxisReachesOnlyAlongIt) {
    auto zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    // Both balls are equally far from the zone, so only the stretched axis can tell them apart:
    // along y the zone still ends at 0.5, short of the upper ball's edge at 1.0.
    for (const auto& [name, at] : {std::pair{"Right", Vector3(1.2f, 0, 0)}, std::pair{"Above", Vector3(0, 1.2f, 0)}}) {
        auto ball = world().CreateObject(name);
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
        Body(*ball)->SetUseGravity(false);
    }
    Record(*zone);
    Steps(5);
    zone->GetTransform().SetLocalScale({2.5f, 1, 1});
    Steps(2);
    EXPECT_TRUE(Heard("Zone TriggerEnter Right"));
    EXPECT_FALSE(Heard("Zone TriggerEnter Above"));
}

struct StretchedCapsuleCase {
    const char* Name;
    Engine::CapsuleCollider::Direction Axis;
    Vector3 Scale;   // stretched three times across on one side only
    Vector3 Beside;  // where a ball touches the capsule only if its radius took the larger sideways scale
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it,
// it would show the struct as raw bytes.
void PrintTo(const StretchedCapsuleCase& stretched, std::ostream* out) { *out << stretched.Name; }

class StretchedCapsuleTest : public Testing::PhysicsFixture,
                             public ::testing::WithParamInterface<StretchedCapsuleCase> {};

// A capsule stays round: stretched across on one side, its radius grows on every side.
TEST_P(StretchedCapsuleTest, TakesTheLargerSidewaysScaleAsItsRadius) {
    auto zone = world().CreateObject("Zone");
    zone->GetTransform().SetLocalScale(GetParam().Scale);
    auto capsule = zone->AddComponent<Engine::CapsuleCollider>();
    capsule->SetAxis(GetParam().Axis);
    // Under the sideways scale of 3 this becomes 0.5 * 3 = 1.5, past the ball's near edge at 1.2 -
    // 0.2 = 1.0. With the sideways scale of 1 the capsule would end at 0.5 and hear nothing.
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    capsule->SetIsTrigger(true);
    auto ball = world().CreateObject("Ball");
    ball->GetTransform().SetPosition(GetParam().Beside);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    Body(*ball)->SetUseGravity(false);
    Record(*zone);
    Steps(3);
    EXPECT_TRUE(Heard("Zone TriggerEnter Ball"));
}

using Axis = Engine::CapsuleCollider::Direction;
// In each case the ball lies on the axis that is neither the capsule's own nor the stretched one.
INSTANTIATE_TEST_SUITE_P(Axes, StretchedCapsuleTest,
                         ::testing::Values(StretchedCapsuleCase{"YStretchedAlongZ", Axis::Y, {1, 1, 3}, {1.2f, 0, 0}},
                                           StretchedCapsuleCase{"YStretchedAlongX", Axis::Y, {3, 1, 1}, {0, 0, 1.2f}},
                                           StretchedCapsuleCase{"XStretchedAlongY", Axis::X, {1, 3, 1}, {0, 0, 1.2f}},
                                           StretchedCapsuleCase{"ZStretchedAlongX", Axis::Z, {3, 1, 1}, {0, 1.2f, 0}}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ScaledColliderTest, AShrunkenBodyFallsThroughTheGapItUsedToSpan) {
    // The blocks leave a gap from x -0.5 to 0.5. The crate, 2 wide, lies over both with its centre
    // at y 1; scaled by 0.4 it is 0.8 wide and fits through.
    Box("Left", {-1, 0, 0}, {1, 1, 4});
    Box("Right", {1, 0, 0}, {1, 1, 4});
    auto crate = Box("Crate", {0, 1, 0}, {2, 1, 1});
    Body(*crate);
    Steps(60);
    ASSERT_GT(crate->GetTransform().Position().y, 0.9f) << "rests across the gap";

    crate->GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
    Steps(60);
    EXPECT_LT(crate->GetTransform().Position().y, -1.0f);
}

TEST_F(ScaledColliderTest, APieceScaledToASpeckTouchesNothingUntilItGrowsAgain) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto piece = Box("Piece", {0, 0.5f, 0}, {1, 1, 1});
    Body(*piece);
    Steps(30);
    ASSERT_NEAR(piece->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";

    // The scale is tiny but not zero, and the collider is expected to drop out of contact
    // altogether instead of resting as a very small box.
    piece->GetTransform().SetLocalScale({0.0005f, 0.0005f, 0.0005f});
    Steps(60);
    EXPECT_LT(piece->GetTransform().Position().y, -1.0f) << "a speck falls through what it lay on";
    for (const Engine::LogEntry& entry : test.LogLines().Entries)
        EXPECT_NE(entry.Level, Engine::LogLevel::Error) << "shrinking a piece away is no fault: " << entry.Message;

    // By now the piece is below the floor, so it is put back above it before it grows; otherwise
    // it would just go on falling.
    piece->GetTransform().SetPositionAndRotation({0, 3, 0}, Engine::Quaternion::Identity());
    piece->GetTransform().SetLocalScale({1, 1, 1});
    Steps(90);
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.5f, 0.05f) << "grown back, it lands on the floor again";
}

}  // namespace
