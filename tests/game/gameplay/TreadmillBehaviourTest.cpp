/*
 * Checks a belt whose fast and slow zones trade places at each press of its button. The state is
 * read from the scene: the zone in use stands at BELT, the other ten units below it, and just one
 * of the objects One and Two is active. The second test sends a runner along the belt to see its
 * speed follow the swap.
 */
#include "ObstacleCourse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

const Vector3 BELT{0, 1, 30};
const Vector3 AWAY = BELT + Vector3(0, -10, 0);

class TreadmillBehaviourTest : public ObstacleCourse {
protected:
    void ExpectSpeeding(bool speeding) {
        EXPECT_EQ(Part("Belt/Fast").Position(), speeding ? BELT : AWAY);
        EXPECT_EQ(Part("Belt/Slow").Position(), speeding ? AWAY : BELT);
        EXPECT_EQ(Part("Belt/One").GetSceneObject().ActiveSelf(), !speeding);
        EXPECT_EQ(Part("Belt/Two").GetSceneObject().ActiveSelf(), speeding);
    }
};

TEST_F(TreadmillBehaviourTest, StartsSlowingAndEachHitSwapsTheZonesAtThePlaceOfTheFastOne) {
    LoadCourse(Treadmill("Belt", 20.0f));
    ExpectSpeeding(false);
    ButtonOf("Belt").Action();
    ExpectSpeeding(true);
    ButtonOf("Belt").Action();
    ExpectSpeeding(false);
}

TEST_F(TreadmillBehaviourTest, RunnersOnTheBeltGoFromSpeedLessAccelerationToSpeedPlusAccelerationAtTheFirstHit) {
    LoadCourse(RunnerObject("Runner", 0.0f) + ", " + Treadmill("Belt", 20.0f));
    const Runner runner = RunnerNamed("Runner");
    Levels().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return runner.Body->Position().z > 24.0f; }));
    EXPECT_EQ(runner.Move->localSpeed, 5.0f) << "slowed on the belt";

    // The two speeds are 10 less 5 and 10 plus 5, so the press has to undo the slowing too; adding
    // 5 to the slowed runner would give just 10.
    ButtonOf("Belt").Action();
    Frames(3);
    EXPECT_EQ(runner.Move->localSpeed, 15.0f) << "sped up on the same belt";
}

}  // namespace

}  // namespace RunnerTesting
