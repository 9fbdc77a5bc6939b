#include "InputFixture.h"
#include "PopUpFixture.h"
#include "support/AllocationCounter.h"

#include "engine/core/Vector2.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/UiSystem.h"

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

// The text pop-ups share this program's allocation counter, which may be included only once.
namespace GameUiTesting {

namespace {

using PopUpAllocationTest = PopUpFixture;

// The font bakes each glyph once per pixel size, and the punch passes through a few sizes: a
// first pop-up's whole life bakes them, as the game's first pop-ups do.
TEST_F(PopUpAllocationTest, ThreePopUpsOnScreenAllocateNothingPerFrameOnceSpawned) {
    Load();
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    Engine::OverlayDrawList overlay;
    const auto frame = [&] {
        test.Frames(1, STEP);
        overlay.Clear();
        ui.Overlay().FillOverlay(overlay, ui.ScreenSize());
    };
    Show(PopUpSpace::Screen, {0, 0, 0}, "Nice shot! +10 Go!");
    while (PopUpsAlive() > 0) frame();

    Show(PopUpSpace::Screen, {0, 300, 0}, "Nice shot!");
    Show(PopUpSpace::World, {0, 1, 10}, "+10");
    Show(PopUpSpace::Screen, {0, -300, 0}, "Go!");
    frame();
    const long allocations = Testing::AllocationCounter::During([&] {
        for (int i = 0; i < 10; ++i) frame();
    });
    EXPECT_EQ(PopUpsAlive(), 3);
    EXPECT_FALSE(overlay.Empty());
    EXPECT_EQ(allocations, 0);
}

}  // namespace

}  // namespace GameUiTesting
