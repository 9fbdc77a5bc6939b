/*
 * Follows one hit on a flask obstacle from the button press to the end of the shards' shrinking.
 * The button's action is called directly, without an arrow; the immediate changes are checked
 * first, then simulated time runs for the falling and shrinking. The checks share one loaded
 * course, so they depend on their order.
 */
#include "ObstacleCourse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

class FlaskWithStonesBehaviourTest : public ObstacleCourse {
protected:
    // The name is relative to the flask, and the part must carry a RigidBody because the result is
    // dereferenced unchecked.
    Engine::RigidBody& Body(const char* name) {
        return *Part(std::string("Flask/") + name).GetSceneObject().GetComponent<Engine::RigidBody>().Get();
    }
};

TEST_F(FlaskWithStonesBehaviourTest, TheHitBreaksTheFlaskShardsFallAndShrinkStonesSpillAndTheZoneOpens) {
    LoadCourse(Flask("Flask", 20.0f));
    const Vector3 closed{0, 1, 20.5f};
    EXPECT_EQ(Part("Flask/Zone").Position(), closed);

    ButtonOf("Flask").Action();
    EXPECT_FALSE(Part("Flask/Body").GetSceneObject().GetComponent<Engine::Renderer>()->Enabled());
    EXPECT_FALSE(Part("Flask/Button").GetSceneObject().ActiveSelf()) << "the button vanishes with the flask";
    // The zone opens by dropping 10 units, from y = 1 to y = -9, out of the runner's way.
    EXPECT_EQ(Part("Flask/Zone").Position(), closed + Vector3(0, -10, 0));
    for (const char* shard : {"Shard0", "Shard1"}) {
        EXPECT_TRUE(Body(shard).GetSceneObject().ActiveSelf()) << shard;
        EXPECT_FALSE(Body(shard).IsKinematic()) << shard;
    }
    EXPECT_FALSE(Body("Stone0").IsKinematic());
    EXPECT_FALSE(Body("Stone1").IsKinematic());

    Seconds(1.0f);
    EXPECT_LT(Body("Stone0").Position().y, 1.0f) << "the stones fell out";
    EXPECT_LT(Body("Shard0").GetTransform().LocalScale().x, 0.5f) << "the shards shrink";
    EXPECT_GT(Body("Shard0").GetTransform().LocalScale().x, 0.01f) << "over four seconds";
    // Together with the first second this makes 4.1 seconds, just past the four-second shrink. The
    // final scale is 0.0001 rather than zero.
    Seconds(3.1f);
    for (const char* shard : {"Shard0", "Shard1"})
        EXPECT_NEAR(Body(shard).GetTransform().LocalScale().x, 0.0001f, 1e-6f) << shard;
}

}  // namespace

}  // namespace RunnerTesting
