#include "InputFixture.h"
#include "support/AllocationCounter.h"

namespace {

class InputAllocationTest : public Testing::InputFixture {
public:
    // Two fingers and the mouse go down, drag and lift every 20 frames.
    void ScriptFrame(int frame) {
        const float x = static_cast<float>(frame);
        const double at = AtFrame(frame);
        switch (frame % 20) {
            case 1:
                script->TouchDown(at, 0, {x, 10});
                script->TouchDown(at, 1, {x, 90});
                script->MouseDown(at, {x, 50});
                break;
            case 0:
                script->TouchUp(at, 0, {x, 10});
                script->TouchUp(at, 1, {x, 90});
                script->MouseUp(at, {x, 50});
                break;
            default:
                script->TouchMove(at, 0, {x, 10});
                script->TouchMove(at, 1, {x, 90});
                script->MouseMove(at, {x, 50});
        }
    }
    // Keeps the script a frame ahead, as the autoplay driver does, so it never runs dry.
    void PlayFrames(int first, int last) {
        for (int frame = first; frame <= last; ++frame) {
            ScriptFrame(frame + 1);
            Frames(1);
        }
    }
};

TEST_F(InputAllocationTest, FramesOfTwoFingerDragsAndClicksAllocateNothing) {
    ScriptFrame(1);
    PlayFrames(1, 40);
    EXPECT_EQ(Testing::AllocationCounter::During([&] { PlayFrames(41, 210); }), 0);
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.PointerPosition(), Engine::Vector2(210, 10));
    EXPECT_EQ(script->PendingCount(), 3u);
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

}  // namespace
