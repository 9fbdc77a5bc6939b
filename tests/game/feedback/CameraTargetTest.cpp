/*
 * Checks how a CameraTarget copies the position, and on request the rotation, of the transform it
 * follows. Some tests call UpdatePosition directly; others run frames, so that the follower finds
 * its target through a TargetManager or its own Target field and moves at the chosen moment of the
 * frame. The start positions differ from the expected ones, so a follower that moved can be told
 * from one that stayed. The last test copies a configured follower from a template.
 */
#include "game/feedback/CameraTarget.h"

#include "engine/core/LogLevel.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Transform.h"
#include "game/feedback/TargetManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Engine::Testing::Near;
using Engine::Testing::SameRotation;

class CameraTargetTest : public ::testing::Test {
protected:
    CameraTargetTest() {
        follower = test.World().CreateObject("CameraTarget")->AddComponent<CameraTarget>();
        follower->GetTransform().SetPosition({0, 5, 0});
        followed = test.World().CreateObject("Player");
        followed->GetTransform().SetPosition({1, 2, 3});
    }

    Testing::TestWorld test;
    Engine::Ref<CameraTarget> follower;
    Engine::Ref<Engine::SceneObject> followed;
};

TEST_F(CameraTargetTest, LockedAxesKeepTheFollowersOwnCoordinate) {
    struct Case {
        bool LockX, LockY, LockZ;
        Vector3 Expected;
    };
    // The follower's {-4, 5, 7} and the followed {1, 2, 3} share no value on any axis, so each
    // coordinate shows where it came from: locking only Y gives {1, 5, 3}.
    const Case cases[] = {
        {false, false, false, {1, 2, 3}}, {false, true, false, {1, 5, 3}}, {true, false, false, {-4, 2, 3}},
        {false, false, true, {1, 2, 7}},  {true, true, true, {-4, 5, 7}},
    };
    for (const Case& c : cases) {
        // The case before has moved the follower, and a locked axis keeps whatever is there, so
        // the start is set again.
        follower->GetTransform().SetPosition({-4, 5, 7});
        follower->LockX = c.LockX;
        follower->LockY = c.LockY;
        follower->LockZ = c.LockZ;
        // Called directly, without running a frame, so neither the choice of target nor the update
        // method plays a part.
        follower->UpdatePosition(followed->GetTransform());
        EXPECT_TRUE(Near(follower->GetTransform().Position(), c.Expected)) << "locks " << c.LockX << c.LockY << c.LockZ;
    }
}

TEST_F(CameraTargetTest, FollowsRotationOnlyWhenAsked) {
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0, 90, 30);
    followed->GetTransform().SetRotation(turned);

    // The first call runs with FollowRotation at its default and has to leave the identity
    // rotation, although the followed object is already turned.
    follower->UpdatePosition(followed->GetTransform());
    EXPECT_TRUE(SameRotation(follower->GetTransform().Rotation(), Engine::Quaternion::Identity()));

    follower->FollowRotation = true;
    follower->UpdatePosition(followed->GetTransform());
    EXPECT_TRUE(SameRotation(follower->GetTransform().Rotation(), turned));
}

TEST_F(CameraTargetTest, StaysWhereItIsWithoutATarget) {
    // The first way to have no target: a manager is there, but none was ever set on it.
    test.World().CreateObject("Targets")->AddComponent<TargetManager>();
    test.Frames(2);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), {0, 5, 0}));

    follower->Target = followed->GetTransform();
    test.World().Destroy(followed);
    test.Frames(1);
    // The second way: its own Target has been destroyed. The switch comes only now because, with
    // the object still alive, the follower would have moved to {1, 2, 3}.
    follower->UseTargetManager = false;
    test.Frames(2);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), {0, 5, 0}));
    // Having nothing to follow is an ordinary state and logs no error, unlike a scene without any
    // TargetManager.
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CameraTargetTest, FollowsTheManagersTargetOrItsOwn) {
    auto manager = test.World().CreateObject("Targets")->AddComponent<TargetManager>();
    auto other = test.World().CreateObject("Other");
    other->GetTransform().SetPosition({9, 9, 9});
    manager->SetTarget(followed->GetTransform());
    // Both targets are set at different places, so the positions show that the manager's wins
    // while UseTargetManager is on and that the follower's own is used once it is off.
    follower->Target = other->GetTransform();

    test.Frames(1);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), {1, 2, 3}));

    follower->UseTargetManager = false;
    test.Frames(1);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), {9, 9, 9}));
}

// The error goes to the log and the frame runs on, with the follower left in place.
TEST_F(CameraTargetTest, WithoutATargetManagerInTheSceneTheErrorNamesIt) {
    test.Frames(1);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "TargetManager"));
    EXPECT_TRUE(Near(follower->GetTransform().Position(), {0, 5, 0}));
}

// Moves the followed object to a different X in each of the three moments; it is
// created before the follower, so each move happens just before the follower's hook.
class MomentMarker : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Followed;

protected:
    void FixedUpdate() override { Followed->SetPosition({1, 0, 0}); }
    void Update() override { Followed->SetPosition({2, 0, 0}); }
    void LateUpdate() override { Followed->SetPosition({3, 0, 0}); }
};

// The marker leaves a different X in each hook, so the follower's final X names the hook it copied
// in. With PhysicsStep it keeps the 1 it read there, although the followed object goes on to 2 and
// 3 in the same frame.
TEST(CameraTargetScheduleTest, OnlyTheChosenMomentMovesTheFollower) {
    struct Case {
        CameraUpdateMethod Method;
        float ExpectedX;
    };
    for (const Case& c : {Case{CameraUpdateMethod::PhysicsStep, 1}, Case{CameraUpdateMethod::EveryFrame, 2},
                          Case{CameraUpdateMethod::AfterFrame, 3}}) {
        Testing::TestWorld test;
        auto followed = test.World().CreateObject("Player");
        // The marker is added before the follower is made, because the test relies on each of its
        // hooks running first.
        followed->AddComponent<MomentMarker>()->Followed = followed->GetTransform();
        auto follower = test.World().CreateObject("CameraTarget")->AddComponent<CameraTarget>();
        follower->UseTargetManager = false;
        follower->Target = followed->GetTransform();
        follower->UpdateMethod = c.Method;

        test.Frames(2, 0.05f);  // frames long enough for fixed steps once started
        EXPECT_FLOAT_EQ(follower->GetTransform().Position().x, c.ExpectedX)
            << "update method " << static_cast<int>(c.Method);
    }
}

TEST(CameraTargetCopyTest, ACopyKeepsEveryConfiguredField) {
    Testing::TestWorld test;
    auto original = test.World().CreateTemplate("Rig");
    // The target is a child inside the template, so copying the template also makes a new child
    // for the reference to point to.
    auto followedChild = test.World().CreateObject("Anchor", &original->GetTransform());
    auto target = original->AddComponent<CameraTarget>();
    target->UseTargetManager = false;
    target->UpdateMethod = CameraUpdateMethod::PhysicsStep;
    target->Target = followedChild->GetTransform();
    target->LockX = true;
    target->LockZ = true;
    target->FollowRotation = true;

    auto copyObject = test.World().Instantiate(*original);
    auto copy = copyObject->GetComponent<CameraTarget>();
    EXPECT_FALSE(copy->UseTargetManager);
    EXPECT_EQ(copy->UpdateMethod, CameraUpdateMethod::PhysicsStep);
    // The copy has to follow its own "Anchor". A reference taken over unchanged would still point
    // into the template.
    EXPECT_TRUE(copy->Target == Engine::Ref<Engine::Transform>(copyObject->GetTransform().Find("Anchor")));
    EXPECT_TRUE(copy->LockX);
    // LockY was left off, which catches a copy that turns every lock on.
    EXPECT_FALSE(copy->LockY);
    EXPECT_TRUE(copy->LockZ);
    EXPECT_TRUE(copy->FollowRotation);
}

}  // namespace
