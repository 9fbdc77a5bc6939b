/*
 * Presses the button of a pair of swinging doors twice and checks that the second press undoes the
 * first. Each press is followed by two checks: the trigger zone's position, read at once, and then
 * the swing of both leaves from one local rotation to another.
 */
#include "ObstacleCourse.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

class DoorTargetFromSideBehaviourTest : public ObstacleCourse {};

TEST_F(DoorTargetFromSideBehaviourTest, TheFirstHitSwingsBothDoorsTo90AndOpensTheZoneTheSecondSwingsThemBack) {
    LoadCourse(SideDoors("Doors", 20.0f));
    const Vector3 closed{0, 1, 20.5f};
    Engine::Transform& first = Part("Doors/DoorA");
    Engine::Transform& second = Part("Doors/DoorB");
    // Half a second passes without a press, so leaves that turned by themselves would show in the
    // angles below.
    Seconds(0.5f);
    EXPECT_LT(Quaternion::Angle(first.LocalRotation(), Quaternion::Euler(0, 0, 0)), 0.01f)
        << "the doors stand as placed";
    EXPECT_LT(Quaternion::Angle(second.LocalRotation(), Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(Part("Doors/Zone").Position(), closed);

    ButtonOf("Doors").Action();
    // No frame runs between the press and this check, so the zone must drop within Action()
    // itself, from y = 1 to y = -9.
    EXPECT_EQ(Part("Doors/Zone").Position(), closed + Vector3(0, -10, 0));
    ExpectSwings({{&first, Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 90, 0)},
                  {&second, Quaternion::Euler(0, 180, 0), Quaternion::Euler(0, 90, 0)}});

    ButtonOf("Doors").Action();
    EXPECT_EQ(Part("Doors/Zone").Position(), closed);
    ExpectSwings({{&first, Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 0, 0)},
                  {&second, Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 180, 0)}});
}

}  // namespace

}  // namespace RunnerTesting
