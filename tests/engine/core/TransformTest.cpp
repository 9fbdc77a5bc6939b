/*
 * Checks how a transform under a parent turns local placement into world placement and back, and
 * how the hierarchy is rearranged and searched. The fixture creates named objects in a test world
 * and hands out references to their transforms, so the objects stay owned by the world. Expected
 * vectors are compared with a tolerance, since rotation brings rounding.
 */
#include "MathExpect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Quaternion;
using Engine::Vector3;

namespace {

class TransformTest : public ::testing::Test {
protected:
    Engine::Transform& Make(const char* name, Engine::Transform* parent = nullptr) {
        return test.World().CreateObject(name, parent)->GetTransform();
    }
    Testing::TestWorld test;
};

TEST_F(TransformTest, WorldSpaceComposesParentPositionRotationAndScale) {
    auto& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    auto& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the quarter
    // turn about Y makes it (2,0,0), and the parent's position gives (12,0,0).
    EXPECT_TRUE(Engine::Testing::Near(child.Position(), Vector3{12, 0, 0}));
    EXPECT_TRUE(Engine::Testing::Near(child.Forward(), Vector3{1, 0, 0}));
    EXPECT_TRUE(Engine::Testing::Near(child.LossyScale(), Vector3{2, 2, 2}));
    EXPECT_TRUE(Engine::Testing::Near(parent.InverseTransformPoint(child.Position()), Vector3{0, 0, 1}));

    child.SetPosition({10, 4, 0});
    // Setting a world position inverts the chain: (10,4,0) less (10,0,0) is (0,4,0), which a turn
    // about Y leaves alone, and halving gives (0,2,0).
    EXPECT_TRUE(Engine::Testing::Near(child.LocalPosition(), Vector3{0, 2, 0}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    auto& parent = Make("Parent");
    parent.SetPosition({5, 0, 0});
    auto& kept = Make("Kept");
    kept.SetPosition({1, 1, 1});
    kept.SetParent(&parent, true);
    EXPECT_TRUE(Engine::Testing::Near(kept.Position(), Vector3{1, 1, 1}));
    // Keeping the world place rewrites the local one: 1 - 5 = -4 on X.
    EXPECT_TRUE(Engine::Testing::Near(kept.LocalPosition(), Vector3{-4, 1, 1}));

    auto& local = Make("Local");
    local.SetPosition({1, 1, 1});
    local.SetParent(&parent, false);
    // Here the local (1,1,1) stays and is read relative to the parent, so X becomes 5 + 1 = 6.
    EXPECT_TRUE(Engine::Testing::Near(local.Position(), Vector3{6, 1, 1}));

    kept.SetParent(nullptr, true);
    EXPECT_TRUE(Engine::Testing::Near(kept.Position(), Vector3{1, 1, 1}));
    // Losing the parent puts the object at the end of the active scene's roots.
    EXPECT_EQ(test.World().ActiveScene().Roots().back(), &kept.GetSceneObject());
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    auto& root = Make("Root");
    auto& child = Make("Child", &root);
    EXPECT_THROW(root.SetParent(&child), std::logic_error);
    EXPECT_EQ(child.Parent(), &root);
}

TEST_F(TransformTest, ChildrenKeepOrderAndAreFoundByPath) {
    auto& root = Make("Level");
    auto& door = Make("Door", &root);
    auto& panel = Make("Panel", &door);
    auto& wall = Make("Wall", &root);
    EXPECT_EQ(root.Find("Door/Panel"), &panel);
    EXPECT_EQ(root.Find("Door/Missing"), nullptr);
    // Panel is a grandchild, so it does not count among Wall's siblings.
    EXPECT_EQ(wall.GetSiblingIndex(), 1u);
    wall.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &wall);
    EXPECT_EQ(panel.GetSceneObject().Path(), "Level/Door/Panel");
}

}  // namespace
