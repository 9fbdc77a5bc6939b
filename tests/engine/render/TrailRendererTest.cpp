/*
 * Checks which positions a trail keeps as its object moves. The fixture moves an arrow along x in
 * steps of a quarter second, with a lifetime of one second and a spacing of half a unit, so the
 * points expected after each step can be counted by hand.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ref;
using Engine::TrailRenderer;
using Engine::Vector3;

class TrailRendererTest : public ::testing::Test {
protected:
    // The trail comes from the arrow and the arrow from the world, so the fields must stay
    // declared in that order.
    TrailRendererTest() : arrow(test.World().CreateObject("Arrow")), trail(arrow->AddComponent<TrailRenderer>()) {
        trail->Time = 1.0f;
        trail->MinVertexDistance = 0.5f;
    }
    // One frame of a quarter second after moving the arrow to x.
    void FlyTo(float x) {
        arrow->GetTransform().SetPosition({x, 0, 0});
        test.Frames(1, 0.25f);
    }
    Testing::TestWorld test;
    Ref<Engine::SceneObject> arrow;
    Ref<TrailRenderer> trail;
};

TEST_F(TrailRendererTest, RecordsPositionsThatMovedFarEnoughAndForgetsOldOnes) {
    FlyTo(0.0f);
    FlyTo(0.25f);  // too close to the last point
    FlyTo(1.0f);
    ASSERT_EQ(trail->PositionCount(), 2u);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(1), Vector3(1, 0, 0));

    // The point at x = 1 was recorded at 0.75 s and the last step ends at 1.75 s. It is exactly
    // one second old and still kept, while the point at 0 is older and gone.
    for (float x = 2.0f; x <= 5.0f; x += 1.0f) FlyTo(x);
    ASSERT_EQ(trail->PositionCount(), 5u) << "points older than a second are gone";
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(4), Vector3(5, 0, 0));
}

TEST_F(TrailRendererTest, ClearForgetsEverythingAndAStoppedTrailRecordsNothing) {
    FlyTo(0.0f);
    FlyTo(1.0f);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0u);

    trail->Emitting = false;
    FlyTo(2.0f);
    FlyTo(3.0f);
    EXPECT_EQ(trail->PositionCount(), 0u);
    trail->Emitting = true;
    // Recording starts afresh at the current place; the moves to 2 and 3 are not added afterwards.
    FlyTo(4.0f);
    EXPECT_EQ(trail->PositionCount(), 1u);
}

}  // namespace
