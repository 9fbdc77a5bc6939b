/*
 * Loads one lane door at z = 20 and checks that hits on its button swing the door between two
 * headings while its two stop zones trade places, one raised and one lowered. SetUp lets time pass
 * before each test, so ExpectStart describes the settled state, which a second hit must restore.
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

const Quaternion RIGHT = Quaternion::Euler(0, -1, 0);
const Quaternion LEFT = Quaternion::Euler(0, -180, 0);
// The raised places: the builder's z of 0.5 plus the root's 20. A lowered zone is at y = 1 - 10 =
// -9.
const Vector3 LEFT_CLOSED{-5, 1, 20.5f};
const Vector3 RIGHT_CLOSED{5, 1, 20.5f};
const Vector3 DOWN{0, -10, 0};

class ObstaclesDoor180BehaviourTest : public ObstacleCourse {
protected:
    void SetUp() override {
        LoadCourse(LaneDoor("Lane", 20.0f));
        Seconds(0.6f);
    }
    Engine::Transform& Door() { return Part("Lane/Door"); }
    Vector3 Left() { return Part("Lane/ZoneLeft").Position(); }
    Vector3 Right() { return Part("Lane/ZoneRight").Position(); }
    void ExpectStart() {
        EXPECT_LT(Quaternion::Angle(Door().LocalRotation(), RIGHT), 0.01f);
        EXPECT_EQ(Right(), RIGHT_CLOSED) << "the right lane is blocked";
        EXPECT_EQ(Left(), LEFT_CLOSED + DOWN) << "the left lane is open";
    }
};

TEST_F(ObstaclesDoor180BehaviourTest, StartsAtMinusOneDegreeWithTheRightZoneClosedAndTheLeftOneOpen) { ExpectStart(); }

TEST_F(ObstaclesDoor180BehaviourTest, AHitSwingsTheDoorTheShortWayToTheOtherLaneAndTheZonesGlideOverHalfASecond) {
    ButtonOf("Lane").Action();
    // Part way through the motion, so both heights lie strictly between raised and lowered.
    Seconds(0.25f);
    EXPECT_GT(Left().y, LEFT_CLOSED.y + DOWN.y) << "the left zone is on its way up";
    EXPECT_LT(Left().y, LEFT_CLOSED.y);
    EXPECT_GT(Right().y, RIGHT_CLOSED.y + DOWN.y) << "the right zone on its way down";
    EXPECT_LT(Right().y, RIGHT_CLOSED.y);
    Seconds(0.3f);
    EXPECT_LT(Quaternion::Angle(Door().LocalRotation(), LEFT), 0.01f);
    EXPECT_EQ(Left(), LEFT_CLOSED);
    EXPECT_EQ(Right(), RIGHT_CLOSED + DOWN);

    ButtonOf("Lane").Action();
    ExpectSwings({{&Door(), LEFT, RIGHT}});
    Seconds(0.1f);
    ExpectStart();
}

TEST_F(ObstaclesDoor180BehaviourTest, TwoQuickHitsLeaveTheDoorAndTheZonesWhereTheyStarted) {
    ButtonOf("Lane").Action();
    // One frame between the hits, so the second arrives while the first swing is still running.
    Frames(1);
    ButtonOf("Lane").Action();
    Seconds(0.6f);
    ExpectStart();
}

}  // namespace

}  // namespace RunnerTesting
