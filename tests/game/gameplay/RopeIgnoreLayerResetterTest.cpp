/*
 * Checks that a rope changes its layer on its first frame, and not when the component is added,
 * and that line casts then pass through it.
 */
#include "game/gameplay/RopeIgnoreLayerResetter.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(RopeIgnoreLayerResetterTest, BeforeTheFirstFrameTheRopeMovesToTheLayerLineCastsSkip) {
    Testing::TestWorld test;
    Engine::PhysicsSystem& physics = Engine::PhysicsSystem::Of(test.World());
    auto rope = test.World().CreateObject("Rope");
    rope->SetLayer(8);
    rope->GetTransform().SetPosition({0, 0, 5});
    rope->AddComponent<Engine::BoxCollider>();
    rope->AddComponent<RopeIgnoreLayerResetter>();
    EXPECT_EQ(rope->Layer(), 8) << "unchanged until its first frame";

    test.Frames(1);
    EXPECT_EQ(rope->Layer(), Engine::ProjectSettings::IGNORE_RAYCAST_LAYER);
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 10})) << "the aim's line cast passes through the rope";

    // The wall at z = 7 lies on the same cast from 0 to 10, behind the rope at 5. Hitting it shows
    // that the earlier miss came from the rope's layer and not from a cast that finds nothing.
    auto wall = test.World().CreateObject("Wall");
    wall->GetTransform().SetPosition({0, 0, 7});
    wall->AddComponent<Engine::BoxCollider>();
    test.Frames(1);
    Engine::RaycastHit hit;
    ASSERT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 10}, hit)) << "and still stops at what stands behind it";
    EXPECT_EQ(&hit.Hit->GetSceneObject(), wall.Get());
}

}  // namespace
