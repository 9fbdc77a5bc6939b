/*
 * Breaks one glass pane by calling its button's Action, then checks the state right after the call
 * and again 4.1 seconds later. Glass builds the course text, LoadCourse turns it into objects, and
 * Shard looks up the rigid body of a piece under the root named Pane.
 */
#include "ObstacleCourse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

class GlassBehaviourTest : public ObstacleCourse {
protected:
    Engine::RigidBody& Shard(const char* name) {
        return *Part(std::string("Pane/") + name).GetSceneObject().GetComponent<Engine::RigidBody>().Get();
    }
};

TEST_F(GlassBehaviourTest, TheHitBreaksThePaneIntoShardsThatShrinkAsPlacedAndOpensTheZone) {
    LoadCourse(Glass("Pane", 20.0f));
    // The obstacle's z of 20 plus the zone's local offset of (0, 1, 0.5) gives (0, 1, 20.5).
    const Vector3 closed{0, 1, 20.5f};

    ButtonOf("Pane").Action();
    EXPECT_FALSE(Part("Pane/Body").GetSceneObject().GetComponent<Engine::Renderer>()->Enabled());
    EXPECT_FALSE(Part("Pane/Button").GetSceneObject().ActiveSelf());
    EXPECT_EQ(Part("Pane/Zone").Position(), closed + Vector3(0, -10, 0));
    EXPECT_TRUE(Shard("Shard0").GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Shard("Shard1").GetSceneObject().ActiveSelf());
    // Shard0 is built kinematic and Shard1 dynamic without gravity, so the pair shows that
    // breaking leaves either setting alone.
    EXPECT_TRUE(Shard("Shard0").IsKinematic()) << "the pane leaves the shards' bodies as placed";
    EXPECT_FALSE(Shard("Shard1").IsKinematic());

    Seconds(4.1f);
    EXPECT_NEAR(Shard("Shard0").GetTransform().LocalScale().y, 0.0001f, 1e-6f);
    EXPECT_EQ(Shard("Shard0").Position(), Vector3(-1, 4, 20)) << "a kinematic shard stays where it was";
    EXPECT_EQ(Part("Pane/Body").GetSceneObject().GetComponent<Engine::Renderer>()->SharedMaterial().Get(), &Paint())
        << "a pane never fades";
}

}  // namespace

}  // namespace RunnerTesting
