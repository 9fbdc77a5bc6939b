/*
 * Checks that scripted mouse and touch input reaches the UI as pointer events in the same frame,
 * before the per-frame hooks. The script feeds the input service, the UI system turns its state
 * into events for a target filling the canvas, and the target and a probe write to one shared log.
 * Each test writes its whole script first and then steps frame by frame, comparing the lines of
 * each frame. All tests run with both orders of installing the two systems, which must give the
 * same lines.
 */
#include "UiFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::InputService;
using Engine::Vector2;

// Casting drops any fraction, which keeps the log lines short; the scripts use whole pixels.
std::string At(Vector2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Writes down what the UI routes to it, and whether the input service already held this
// frame's state when the event arrived.
class RecordingTarget : public Engine::PointerTarget {
public:
    std::vector<std::string>* Log = nullptr;

    void OnPointerDown(const Engine::PointerEventData& data) override {
        const InputService& input = InputService::Of(GetWorld());
        // The tests expect the plain line, so the added mark makes them fail if the event was sent
        // before the input service took in this frame's press.
        Log->push_back("down " + At(data.Position) + (input.PointerWentDown() ? "" : " (stale input)"));
    }
    void OnPointerDrag(const Engine::PointerEventData& data) override { Log->push_back("drag " + At(data.Position)); }
    void OnPointerUp(const Engine::PointerEventData& data) override { Log->push_back("up " + At(data.Position)); }
    void OnPointerClick(const Engine::PointerEventData&) override { Log->push_back("click"); }
};

// Marks the per-frame hooks in the same log, so a press shows up before or after them.
class FrameProbe : public Engine::Behaviour {
public:
    std::vector<std::string>* Log = nullptr;
    void Update() override { Log->push_back("update"); }
};

// The order decides which system's input step the world runs first.
enum class InstallOrder { InputServiceFirst, UiFirst };

// Frames of a tenth of a second; a script time that frame n (from 1) is the first to reach.
constexpr float STEP = 0.1f;
// A hundredth of a second before the frame's end, so small rounding in the summed frame times
// cannot push an entry into the next frame. For frame 2 this is 0.19, after the end of frame 1 at
// 0.1 and before 0.2.
double AtFrame(int frame) { return frame * 0.1 - 0.01; }

class PointerInputBridgeTest : public ::testing::TestWithParam<InstallOrder> {
protected:
    PointerInputBridgeTest() {
        Engine::World& world = test.World();
        if (GetParam() == InstallOrder::InputServiceFirst) {
            InputService::Install(world);
            Engine::UiSystem::Install(world);
        } else {
            // The UI ahead of the service in the world's systems, so its own input step runs first.
            auto input = std::make_unique<InputService>(world.Log());
            // The UI keeps working with this service after the next line, because moving the
            // unique_ptr hands over ownership and leaves the object where it is.
            world.AddSystem(std::make_unique<Engine::UiSystem>(world, *input));
            world.AddSystem(std::move(input));
        }
        Engine::SceneObject& canvasObject = *world.CreateObject("Canvas").Get();
        canvasObject.AddComponent<Engine::Canvas>();
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        world.CreateObject("Probe")->AddComponent<FrameProbe>()->Log = &log;
        Engine::SceneObject& targetObject = *world.CreateObject("Target", &canvasObject.GetTransform()).Get();
        Engine::RectTransform& rect = *targetObject.AddComponent<Engine::RectTransform>().Get();
        // Anchors at opposite corners with no size delta stretch the target over the whole canvas,
        // so each scripted position hits it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        targetObject.AddComponent<RecordingTarget>()->Log = &log;
        auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
        // Taken before ownership passes to the input service, so that the tests can still add
        // entries to the script.
        script = source.get();
        // A service is already installed by either branch; the tests need this call to return that
        // one, since it is the one the UI reads.
        InputService::Install(world).SetSource(std::move(source));
    }

    // What the frame logged, without the probe's mark that ends every frame.
    std::vector<std::string> Frame() {
        log.clear();
        test.Frames(1, STEP);
        // The probe's line has to be last: any pointer line after it came too late. Testing for an
        // empty log first keeps back() from being called on nothing.
        EXPECT_FALSE(log.empty() || log.back() != "update") << "pointer events arrived after the per-frame hooks";
        if (!log.empty()) log.pop_back();
        return log;
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};  // installs in a chosen order
    Engine::ScriptedPointerSource* script = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_P(PointerInputBridgeTest, AMouseDragReachesTheUiInTheFrameOfTheInputBeforeThePerFrameHooks) {
    script->MouseDown(AtFrame(1), {100, 200});
    script->MouseMove(AtFrame(2), {150, 200});
    // Released in frame 4, which leaves frame 3 with the button held and the pointer still.
    script->MouseUp(AtFrame(4), {150, 200});

    EXPECT_EQ(Frame(), Lines{"down 100,200"});
    EXPECT_EQ(Frame(), Lines{"drag 150,200"});
    EXPECT_EQ(Frame(), Lines{}) << "a pointer that does not move sends nothing";
    EXPECT_EQ(Frame(), (Lines{"up 150,200", "click"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_P(PointerInputBridgeTest, TheFirstTouchLeadsAndThePressLastsUntilNoFingerIsDown) {
    script->TouchDown(AtFrame(1), 0, {100, 100});
    script->TouchDown(AtFrame(2), 1, {900, 900});
    script->TouchMove(AtFrame(3), 0, {120, 100});
    // The leading finger lifts while the other stays down, so no release is sent and the pointer
    // does not jump to the second finger in this frame. The next move of that finger is what sends
    // a drag.
    script->TouchUp(AtFrame(4), 0, {120, 100});
    script->TouchMove(AtFrame(5), 1, {920, 900});
    script->TouchUp(AtFrame(6), 1, {920, 900});

    EXPECT_EQ(Frame(), Lines{"down 100,100"});
    EXPECT_EQ(Frame(), Lines{}) << "a second finger neither presses again nor moves the pointer";
    EXPECT_EQ(Frame(), Lines{"drag 120,100"});
    EXPECT_EQ(Frame(), Lines{}) << "the second finger still holds the press";
    EXPECT_EQ(Frame(), Lines{"drag 920,900"}) << "with the first finger gone the second leads";
    EXPECT_EQ(Frame(), (Lines{"up 920,900", "click"}));
}

TEST_P(PointerInputBridgeTest, PressesThatEndOrBeginWithinOneFrameAreNotLost) {
    // Both entries fall into one frame, so comparing only the state at the end of each frame would
    // miss this press.
    script->MouseDown(AtFrame(1), {300, 300});
    script->MouseUp(AtFrame(1), {300, 300});
    script->MouseDown(AtFrame(2), {400, 400});
    script->MouseUp(AtFrame(3), {500, 500});
    script->MouseDown(AtFrame(3), {500, 500});
    script->MouseUp(AtFrame(4), {500, 500});

    EXPECT_EQ(Frame(), (Lines{"down 300,300", "up 300,300", "click"}));
    EXPECT_EQ(Frame(), Lines{"down 400,400"});
    // The release carries the new position with no drag before it, and it comes before the new
    // press, so the two presses stay separate.
    EXPECT_EQ(Frame(), (Lines{"up 500,500", "click", "down 500,500"})) << "released and pressed again";
    EXPECT_EQ(Frame(), (Lines{"up 500,500", "click"}));
}

TEST_P(PointerInputBridgeTest, AFingerThatReplacesALiftedOneInTheSameFramePressesWhereItTouched) {
    script->TouchDown(AtFrame(1), 1, {100, 100});
    script->TouchUp(AtFrame(2), 1, {100, 100});
    // The fingers do not overlap here, unlike in the test with two fingers down at once, so this
    // is a release and a new press. Each event must use its own finger's position: the release
    // 100, 100 and the press 700, 300.
    script->TouchDown(AtFrame(2), 2, {700, 300});
    script->TouchMove(AtFrame(3), 2, {720, 300});
    script->TouchUp(AtFrame(4), 2, {720, 300});

    EXPECT_EQ(Frame(), Lines{"down 100,100"});
    EXPECT_EQ(Frame(), (Lines{"up 100,100", "click", "down 700,300"})) << "the lifted finger is still listed first";
    EXPECT_EQ(Frame(), Lines{"drag 720,300"});
    EXPECT_EQ(Frame(), (Lines{"up 720,300", "click"}));
}

INSTANTIATE_TEST_SUITE_P(BothInstallOrders, PointerInputBridgeTest,
                         ::testing::Values(InstallOrder::InputServiceFirst, InstallOrder::UiFirst),
                         [](const ::testing::TestParamInfo<InstallOrder>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return info.param == InstallOrder::InputServiceFirst ? "InputServiceFirst" : "UiFirst";
                         });

}  // namespace

}  // namespace UiTesting
