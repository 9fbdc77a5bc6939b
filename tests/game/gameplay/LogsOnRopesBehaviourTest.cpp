/*
 * Follows two hanging weights through three button hits: released, brought back, released again.
 * Logs places each weight beside its rope's anchor, and Ball fetches a weight's rigid body, whose
 * kinematic flag tells whether it is held or swinging. The steps build on each other, so their
 * order matters.
 */
#include "ObstacleCourse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

class LogsOnRopesBehaviourTest : public ObstacleCourse {
protected:
    Engine::RigidBody& Ball(const char* name) {
        return *Part(std::string("Logs/") + name).GetSceneObject().GetComponent<Engine::RigidBody>().Get();
    }
};

TEST_F(LogsOnRopesBehaviourTest, AHitLetsTheWeightsSwingOnTheirRopesTheNextBringsThemBackKinematicOverHalfASecond) {
    LoadCourse(Logs("Logs", 20.0f));
    // The anchors are at x -3 and 3, and each weight sits 2 to the right and 2 below its own: -3 +
    // 2 = -1 and 3 + 2 = 5.
    const Vector3 start0{-1, 4, 20};
    const Vector3 start1{5, 4, 20};
    const Vector3 zone = Part("Logs/Zone").Position();
    Seconds(0.5f);
    EXPECT_EQ(Ball("Ball0").Position(), start0) << "held as placed";
    EXPECT_EQ(Ball("Ball1").Position(), start1);

    ButtonOf("Logs").Action();
    EXPECT_FALSE(Ball("Ball0").IsKinematic());
    EXPECT_FALSE(Ball("Ball1").IsKinematic());
    Seconds(0.5f);
    for (const auto& [name, start, anchor] :
         {std::tuple{"Ball0", start0, Vector3(-3, 6, 20)}, std::tuple{"Ball1", start1, Vector3(3, 6, 20)}}) {
        const Vector3 now = Ball(name).Position();
        EXPECT_GT(Vector3::Distance(now, start), 0.5f) << name << " swings";
        // The rope length is the starting distance to the anchor, sqrt(2*2 + 2*2) = 2.83, and 0.2
        // is allowed for stretch.
        EXPECT_LT(Vector3::Distance(now, anchor), 2.83f + 0.2f) << name << " hangs on its rope";
    }
    EXPECT_EQ(Part("Logs/Zone").Position(), zone) << "hits never move the zone";

    ButtonOf("Logs").Action();
    EXPECT_TRUE(Ball("Ball0").IsKinematic());
    EXPECT_TRUE(Ball("Ball1").IsKinematic());
    // Halfway through the half-second return; the next 0.35 brings the total to 0.6, just past its
    // end.
    Seconds(0.25f);
    EXPECT_GT(Vector3::Distance(Ball("Ball0").Position(), start0), 0.01f) << "still on its way back";
    Seconds(0.35f);
    EXPECT_LT(Vector3::Distance(Ball("Ball0").Position(), start0), 0.01f);
    EXPECT_LT(Vector3::Distance(Ball("Ball1").Position(), start1), 0.01f);
    Seconds(0.5f);
    EXPECT_LT(Vector3::Distance(Ball("Ball0").Position(), start0), 0.01f) << "and held there";
    EXPECT_EQ(Part("Logs/Zone").Position(), zone);

    ButtonOf("Logs").Action();
    EXPECT_FALSE(Ball("Ball0").IsKinematic()) << "the third hit lets them go again";
}

}  // namespace

}  // namespace RunnerTesting
