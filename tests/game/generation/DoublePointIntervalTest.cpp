/*
 * Checks how an interval finds its beginning and ending around a pivot, and how it measures
 * between them. Given just a pivot, it searches the pivot's direct children by name and uses the
 * pivot for a point it cannot find; given three transforms, it takes them as they are. Child
 * builds the hierarchies, placing each object relative to its parent.
 */
#include "game/generation/DoublePointInterval.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Varidezeroz::Core::DoublePointInterval;

namespace {

class DoublePointIntervalTest : public ::testing::Test {
protected:
    Ref<Transform> Child(const Ref<SceneObject>& parent, const std::string& name, Vector3 local) {
        Ref<SceneObject> child = test.World().CreateObject(name, &parent->GetTransform());
        child->GetTransform().SetLocalPosition(local);
        return Ref<Transform>(child->GetTransform());
    }

    Testing::TestWorld test;
    // Has to stay below test: members are initialised in order of declaration, and this one is
    // created in that world.
    Ref<SceneObject> piece = test.World().CreateObject("Piece");
};

TEST_F(DoublePointIntervalTest, FindsThePointsAmongTheDirectChildrenOnly) {
    piece->GetTransform().SetPosition({1, 0, 0});
    const Ref<Transform> beginning = Child(piece, "beginning", {0, 0, -2});
    const Ref<Transform> holder = Child(piece, "Holder", {0, 0, 0});
    Child(holder->GetSceneObjectRef(), "Ending", {0, 0, 50});
    const DoublePointInterval interval(Ref<Transform>(piece->GetTransform()));
    EXPECT_TRUE(interval.Beginning == beginning);
    EXPECT_TRUE(interval.Ending == interval.Pivot) << "a grandchild named Ending does not count";
}

TEST_F(DoublePointIntervalTest, ALaterMatchOverridesAnEarlierOne) {
    Child(piece, "Start", {});
    const Ref<Transform> second = Child(piece, "Beginning", {});
    Child(piece, "end", {});
    // The padding of spaces and a tab is ignored, and "end" and "Ending" count as the same point,
    // so the later child wins.
    const Ref<Transform> lastEnding = Child(piece, "  Ending\t", {});
    const DoublePointInterval interval(Ref<Transform>(piece->GetTransform()));
    EXPECT_TRUE(interval.Beginning == second);
    EXPECT_TRUE(interval.Ending == lastEnding);
}

TEST_F(DoublePointIntervalTest, VectorsAndDistanceAreInWorldSpace) {
    piece->GetTransform().SetPosition({0, 0, 10});
    piece->GetTransform().SetLocalScale({2, 2, 2});
    const Ref<Transform> pivot(piece->GetTransform());
    const DoublePointInterval interval(pivot, Child(piece, "B", {0, 0, -1}), Child(piece, "E", {3, 0, 4}));
    // With the pivot at z 10 and a scale of 2, B lands at z 8 and E at (6, 0, 18). That gives 2
    // from B to the pivot, (6, 0, 8) from the pivot to E, and (6, 0, 10) from end to end.
    EXPECT_EQ(interval.VectorFromBeginningToPivot(), Vector3(0, 0, 2));
    EXPECT_EQ(interval.VectorFromPivotToEnding(), Vector3(6, 0, 8));
    EXPECT_FLOAT_EQ(interval.Distance(), Vector3(6, 0, 10).Magnitude());
}

}  // namespace
