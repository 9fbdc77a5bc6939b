#include "InputFixture.h"
#include "support/AllocationCounter.h"

#include "engine/core/Vector2.h"

#include <gtest/gtest.h>

namespace GameUiTesting {

namespace {

// Follows all nine events the way gameplay does, through member handlers of its own.
class Follower {
public:
    void Position(Engine::Vector2 value) { last = value; }
    void Swipe() { ++swipes; }
    Engine::Vector2 last;
    int swipes = 0;
};

class InputAllocationTest : public InputFixture {
protected:
    InputAllocationTest() : InputFixture(Recording::Off) {}

    void Follow(Follower& follower) {
        manager->OnInputStart.Subscribe<&Follower::Position>(&follower);
        manager->OnInputMove.Subscribe<&Follower::Position>(&follower);
        manager->OnInputMovePosition.Subscribe<&Follower::Position>(&follower);
        manager->OnInputEnd.Subscribe<&Follower::Position>(&follower);
        manager->OnTap.Subscribe<&Follower::Position>(&follower);
        manager->OnSwipeLeft.Subscribe<&Follower::Swipe>(&follower);
        manager->OnSwipeRight.Subscribe<&Follower::Swipe>(&follower);
        manager->OnSwipeUp.Subscribe<&Follower::Swipe>(&follower);
        manager->OnSwipeDown.Subscribe<&Follower::Swipe>(&follower);
    }
    // A finger that keeps moving right, the script a frame ahead as the autoplay driver keeps it.
    void DragFrames(int count) {
        for (int i = 0; i < count; ++i) {
            x += 3.0f;
            script->TouchMove(Next() + 0.1, 0, {x, 900});
            Frame();
        }
    }

    float x = 100.0f;
};

TEST_F(InputAllocationTest, SteadyFramesOfADragWithEveryEventFollowedAllocateNothing) {
    Follower follower;
    Follow(follower);
    script->TouchDown(Next(), 0, {x, 900});
    DragFrames(80);

    EXPECT_EQ(Testing::AllocationCounter::During([&] { DragFrames(200); }), 0);
    EXPECT_TRUE(manager->HasInputStarted());
    EXPECT_EQ(follower.swipes, 1);
    EXPECT_GT(follower.last.x, 6.0f) << "the drag reached the listeners";
}

}  // namespace

}  // namespace GameUiTesting
