/*
 * Shoots arrows at targets on the physics range and checks what becomes of them. In the
 * parameterized tests a setup function puts one target in the way; the shared body then shoots
 * along z, steps frames until the arrow is stuck or gone, and examines what is left. A reference
 * to an arrow turns false once the arrow is removed, and the tests use this to tell a vanished
 * arrow from a stuck one. The remaining tests cover a moving door, curved flight and a level
 * destroyed during the flight.
 */
#include "ArcheryRange.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// What the arrow flies into from 1 unit away at 10 units a second.
constexpr Vector3 TARGET{0, 0, 1};

class ArrowBehaviourTest : public GameplayTesting::ArcheryRange {
public:
    // The base constructor has already prepared the world. The root is made here so that it exists
    // before any arrow strikes and the setup functions can name it as the expected parent.
    ArrowBehaviourTest() : level(LevelRoot()) {}

    // Frames until the arrow has stuck or is gone; false if neither happened within a second.
    bool FlyUntilItStrikes(const Ref<SceneObject>& arrow) {
        // A usual shot needs far less than these 60 frames: the front of a 0.2 thick target at z =
        // 1 is at 0.9 and the arrow's sphere reaches 0.1 ahead, so 0.8 units at 10 a second take
        // about 5 frames.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            // The reference is tested first because a removed arrow has no component to ask. Both
            // outcomes return true, so a caller that needs the arrow afterwards has to test the
            // reference itself.
            if (!arrow || arrow->GetComponent<ArrowBehaviour>()->IsStuck()) return true;
        }
        return false;
    }
    Ref<SceneObject> Shoot() { return Arrow({0, 0, 0}, {0, 0, 10}); }
    static bool IsPressed(const Ref<SceneObject>& button) {
        return button->GetComponent<TargetButtonBehaviour>()->isActive;
    }

    Ref<SceneObject> level;
};

// What a case puts in the arrow's way; it returns the button there, if any.
using Setup = std::function<Ref<SceneObject>(ArrowBehaviourTest& range, Ref<SceneObject>& expectedParent)>;

// Name becomes the end of the test's name through the lambda given to the instantiation, so it
// must be unique within the suite and free of spaces and punctuation.
struct StayCase {
    const char* Name;
    Setup Build;
};

class StuckArrowStays : public ArrowBehaviourTest, public ::testing::WithParamInterface<StayCase> {};

// The arrow stops where it struck, hears nothing more, joins the right parent and goes 2 s later.
TEST_P(StuckArrowStays, ItStopsJoinsItsParentAndIsRemovedTwoSecondsLater) {
    Ref<SceneObject> expectedParent;
    // The target is built before the shot, so it stands in the way from the first step. Build also
    // fills expectedParent, which is compared after the strike.
    const Ref<SceneObject> button = GetParam().Build(*this, expectedParent);
    const Ref<SceneObject> arrow = Shoot();
    ASSERT_TRUE(FlyUntilItStrikes(arrow));
    ASSERT_TRUE(arrow) << "removed at once";

    const ArrowBehaviour& stuck = *arrow->GetComponent<ArrowBehaviour>();
    EXPECT_TRUE(stuck.GetRigidbody()->IsKinematic());
    // This is the arrow's only collider, so with it off no later trigger can involve the arrow.
    EXPECT_FALSE(arrow->GetComponent<Engine::Collider>()->Enabled());
    EXPECT_EQ(arrow->GetTransform().Parent(), &expectedParent->GetTransform());
    if (button) EXPECT_TRUE(IsPressed(button)) << "pressed once";
    const Vector3 struckAt = arrow->GetTransform().Position();
    // 117 frames are 1.95 s, and the 5 frames further down make 122, about 2.03 s. The removal
    // must therefore fall in a narrow window around frame 120, which leaves a little room for the
    // frame of the strike itself.
    Frames(117);
    ASSERT_TRUE(arrow) << "still there just before 2 s";
    EXPECT_EQ(arrow->GetTransform().Position(), struckAt);
    if (button) EXPECT_TRUE(IsPressed(button)) << "a stuck arrow presses nothing more";
    Frames(5);
    EXPECT_FALSE(arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StuckArrowStays,
    ::testing::Values(StayCase{"PlainTriggerJoinsTheLevelRoot",
                               [](ArrowBehaviourTest& range, Ref<SceneObject>& parent) {
                                   // With the default layer and tag the wall is neither a button
                                   // nor a door, which leaves the level root as the parent.
                                   range.Zone("Wall", TARGET, {1, 1, 0.2f});
                                   parent = range.level;
                                   return Ref<SceneObject>();
                               }},
                      StayCase{"ButtonJoinsTheButtonsParent",
                               [](ArrowBehaviourTest& range, Ref<SceneObject>& parent) {
                                   // The board is there only to be a parent: the arrow must end up
                                   // beside the button under the board, not under the button.
                                   parent = range.World().CreateObject("Board");
                                   return range.Button("Button", TARGET, &parent->GetTransform());
                               }},
                      StayCase{"ButtonWithoutParentJoinsTheLevelRoot",
                               [](ArrowBehaviourTest& range, Ref<SceneObject>& parent) {
                                   // This button sits at the top of the scene and has no parent to
                                   // share, so the level root is expected instead.
                                   parent = range.level;
                                   return range.Button("Button", TARGET);
                               }},
                      StayCase{"DoorJoinsTheDoorsParent",
                               [](ArrowBehaviourTest& range, Ref<SceneObject>& parent) {
                                   parent = range.World().CreateObject("Hinge");
                                   // Besides having a parent, this zone differs from the plain
                                   // wall by its "Door" tag; layer, size and place are the same.
                                   range.Zone("Door", TARGET, {1, 1, 0.2f}, "Default", "Door", &parent->GetTransform());
                                   return Ref<SceneObject>();
                               }}),
    [](const auto& test) { return std::string(test.param.Name); });

struct GoneCase {
    const char* Name;
    Setup Build;
};

class StuckArrowVanishes : public ArrowBehaviourTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(StuckArrowVanishes, ItIsRemovedWithTheFrameItStrikes) {
    Ref<SceneObject> unused;
    const Ref<SceneObject> button = GetParam().Build(*this, unused);
    const Ref<SceneObject> arrow = Shoot();
    ASSERT_TRUE(FlyUntilItStrikes(arrow));
    // The helper returns at the first frame that finds the arrow stuck or gone. An arrow that
    // stuck and lingered even one frame would still be there now and fail this check.
    EXPECT_FALSE(arrow);
    if (button) EXPECT_TRUE(IsPressed(button)) << "the button is pressed all the same";
}

INSTANTIATE_TEST_SUITE_P(Targets, StuckArrowVanishes,
                         ::testing::Values(GoneCase{"GlassButton",
                                                    [](ArrowBehaviourTest& range, Ref<SceneObject>&) {
                                                        Ref<SceneObject> button = range.Button("Pane", TARGET);
                                                        button->SetTag("Glass");
                                                        return button;
                                                    }},
                                           GoneCase{"EmptyButton",
                                                    [](ArrowBehaviourTest& range, Ref<SceneObject>&) {
                                                        Ref<SceneObject> button = range.Button("Empty", TARGET);
                                                        // The template leaves this flag unset, so it is set
                                                        // on the instance, before the arrow is shot.
                                                        button->GetComponent<TargetButtonBehaviour>()->isEmptyButton =
                                                            true;
                                                        return button;
                                                    }},
                                           GoneCase{"BotLayer",
                                                    [](ArrowBehaviourTest& range, Ref<SceneObject>&) {
                                                        // The zone carries no bot behaviour; being on the
                                                        // "Bot" layer is enough for the arrow to be removed.
                                                        range.Zone("Bot", TARGET, {1, 1, 0.2f}, "Bot");
                                                        return Ref<SceneObject>();
                                                    }}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ArrowBehaviourTest, StuckOnADoorItMovesWithTheDoor) {
    const Ref<SceneObject> hinge = World().CreateObject("Hinge");
    Zone("Door", TARGET, {1, 1, 0.2f}, "Default", "Door", &hinge->GetTransform());
    const Ref<SceneObject> arrow = Shoot();
    ASSERT_TRUE(FlyUntilItStrikes(arrow));
    const Vector3 struckAt = arrow->GetTransform().Position();
    // Only the hinge is moved, yet the arrow must rise by the same 3 units. The frames that follow
    // let physics run, which shows that the stuck body keeps to its parent and does not return to
    // where it struck.
    hinge->GetTransform().SetPosition({0, 3, 0});
    Frames(2);
    EXPECT_EQ(arrow->GetTransform().Position(), (struckAt + Vector3{0, 3, 0}));
}

// Under gravity the flight curves; the arrow turns with it and the turning does not
// disturb the flight. Once stuck it keeps the facing it had.
TEST_F(ArrowBehaviourTest, InFlightItFacesItsVelocityAndStuckItKeepsItsFacing) {
    const Vector3 launch{3, 10, 10};
    const Ref<SceneObject> arrow = Arrow({0, 0, 0}, launch);
    auto body = arrow->GetComponent<Engine::RigidBody>();
    // The template switches gravity off, so this one arrow gets it back before its first frame.
    body->SetUseGravity(true);
    const float gravity = Physics().Gravity().y;
    Frames(15);
    // The time is 0.25 s. With a gravity of -9.81, for example, the vertical speed should be 10 -
    // 2.45 = 7.55 and the height 2.5 - 0.31 = 2.19. The tolerance of 0.2 allows for the simulation
    // moving in steps, not along the exact curve.
    const float t = 15 * FRAME;
    const Vector3 velocity = body->Velocity();
    EXPECT_NEAR(velocity.y, launch.y + gravity * t, 0.2f);
    EXPECT_NEAR(arrow->GetTransform().Position().y, launch.y * t + gravity * t * t / 2, 0.2f);
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(arrow->GetTransform().Forward(), velocity.Normalized()), 0.999f);

    // The centre is 3 frames, or 0.05 s, ahead on the current path. At a velocity near {3, 7.5,
    // 10} that is about {0.15, 0.38, 0.5} away, less than the box's half size of 1, so the arrow
    // is already inside and cannot curve past it.
    Zone("Wall", arrow->GetTransform().Position() + velocity * (3 * FRAME), {2, 2, 2});
    ASSERT_TRUE(FlyUntilItStrikes(arrow));
    const Engine::Quaternion facing = arrow->GetTransform().Rotation();
    Frames(10);
    EXPECT_EQ(arrow->GetTransform().Rotation(), facing);
}

// A level cleared while the arrow flies takes its root along; the arrow then sticks at the top
// of the scene instead of joining a freed object, and goes 2 s later all the same.
TEST_F(ArrowBehaviourTest, ArrowOutlivingItsLevelSticksWithoutAParent) {
    Zone("Wall", TARGET, {1, 1, 0.2f});
    const Ref<SceneObject> arrow = Shoot();
    // The wall is not a child of the level, so it remains to be struck after the root is gone.
    World().Destroy(level);
    ASSERT_TRUE(FlyUntilItStrikes(arrow));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->GetTransform().Parent(), nullptr);
    // The same 122 frames as in the test of arrows that stay, just over 2 s.
    Frames(122);
    EXPECT_FALSE(arrow);
}

}  // namespace
