/*
 * Checks how scripted mouse and touch events come out of the input service's queries. Tests queue
 * events on the fixture's script at times that fall within chosen frames, run those frames, and
 * compare the touches, pointer, mouse buttons and log with what is due. A probe behaviour records
 * the same queries from its own per-frame hook, for the test that compares every frame. The script
 * is normally filled before the frames that need it, because an event only shows once a frame's
 * real time reaches it.
 */
#include "InputFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::InputService;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

// Reads the input in its per-frame hook, as a game panel does.
class PointerProbe : public Engine::Behaviour {
public:
    // One frame's answers, copied so that a test can compare them after later frames have changed
    // the service's state.
    struct Reading {
        bool Held, WentDown, WentUp;
        Vector2 Position;
        int Touches;
    };
    // Adds exactly one reading per frame, which is what lets the position in the list stand for
    // the frame number.
    void Update() override {
        const InputService& input = InputService::Of(GetWorld());
        Readings.push_back({input.PointerHeld(), input.PointerWentDown(), input.PointerWentUp(),
                            input.PointerPosition(), input.TouchCount()});
    }
    std::vector<Reading> Readings;
};

class PointerInputTest : public Testing::InputFixture {
public:
    // The base fixture has built its world by the time this initializer runs, so the probe is in
    // place before the first frame and misses none.
    PointerInputTest() : probe(test.World().CreateObject("Probe")->AddComponent<PointerProbe>()) {}
    // Frames count from 1, as in AtFrame, so frame 1 is entry 0. Asking for a frame that has not
    // run throws from at() instead of reading past the end.
    const PointerProbe::Reading& Frame(int frame) const {
        return probe->Readings.at(static_cast<std::size_t>(frame - 1));
    }
    Engine::Ref<PointerProbe> probe;
};

TEST_F(PointerInputTest, APressDragAndReleaseOfTheMouseIsReadFrameByFrame) {
    script->MouseDown(AtFrame(1), {100, 50});
    script->MouseMove(AtFrame(2), {120, 50});
    script->MouseMove(AtFrame(3), {140, 60});
    script->MouseUp(AtFrame(4), {150, 60});
    // With game time stopped, events scheduled on scaled time would never come due, so each later
    // expectation also depends on the unscaled clock.
    test.World().Time().SetTimeScale(0);  // input runs on real time
    Frames(1);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // Runs frames 2 to 5, one past the release, which brings the probe to five readings.
    Frames(4);

    // Row n - 1 belongs to frame n. The button is no longer held in the frame that reports its
    // release, and the last row shows that the edge flags last a single frame while the position
    // stays where the mouse was left.
    const struct {
        bool held, wentDown, wentUp;
        Vector2 position;
    } expected[] = {
        {true, true, false, {100, 50}},  {true, false, false, {120, 50}},  {true, false, false, {140, 60}},
        {false, false, true, {150, 60}}, {false, false, false, {150, 60}},
    };
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        const auto& e = expected[frame - 1];
        EXPECT_EQ(Frame(frame).Held, e.held);
        EXPECT_EQ(Frame(frame).WentDown, e.wentDown);
        EXPECT_EQ(Frame(frame).WentUp, e.wentUp);
        EXPECT_EQ(Frame(frame).Position, e.position);
        EXPECT_EQ(Frame(frame).Touches, 0);
    }
    // The release was in frame 4, so by now, after frame 5, its flag has been cleared.
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(PointerInputTest, OtherMouseButtonsAreNotThePointer) {
    // The last argument is the button. Only button 0 feeds the pointer queries, so button 1 must
    // show up in its own queries and nowhere else.
    script->MouseDown(AtFrame(1), {10, 10}, 1);
    Frames(1);
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(PointerInputTest, TheFirstTouchGivesThePositionAndFingerIdsStayWithTheirFingers) {
    const Vector2 mouse{500, 500};
    // The mouse gets a place far from both fingers, so the position read at the end can only have
    // come from the mouse.
    script->MouseMove(AtFrame(1), mouse);
    script->TouchDown(AtFrame(1), 0, {10, 10});
    script->TouchDown(AtFrame(2), 1, {300, 40});
    script->TouchMove(AtFrame(3), 0, {12, 14});
    script->TouchMove(AtFrame(3), 1, {310, 44});
    script->TouchUp(AtFrame(4), 0, {13, 15});
    // Lifting the second finger two frames after the first leaves frame 5 with finger 1 as the
    // sole touch.
    script->TouchUp(AtFrame(6), 1, {320, 50});

    Frames(1);
    EXPECT_EQ(input.PointerPosition(), Vector2(10, 10));  // touch wins over the mouse
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(input.PointerWentDown());

    // Finger 0 has no event in this frame, so it turns from Began to Stationary and keeps its
    // position.
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.PointerPosition(), Vector2(10, 10));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);

    Frames(1);
    EXPECT_EQ(input.PointerPosition(), Vector2(12, 14));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).Position, Vector2(310, 44));

    Frames(1);  // the first finger is lifted: still listed in this frame, where it was lifted
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.PointerPosition(), Vector2(13, 15));
    EXPECT_TRUE(input.PointerWentUp());
    // Finger 1 is still down, so the pointer counts as held although another finger's lift is
    // reported in the same frame.
    EXPECT_TRUE(input.PointerHeld());

    // The ended touch has left the list and finger 1 has moved from index 1 to index 0. An index
    // is therefore good for one frame only; FingerId is what follows a finger across frames.
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(input.PointerPosition(), Vector2(310, 44));

    // Finger 1 ends in frame 6 and is gone in frame 7, and with no touches left the position falls
    // back to the mouse.
    Frames(2);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), mouse);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

TEST_F(PointerInputTest, EventsComeInTimeOrderAndDownAndUpInOneFrameAreBothSeen) {
    // Added out of order on purpose. By time the finger goes down at (0, 0) in frame 1, then in
    // frame 2 lifts at (2, 2) and lands at (1, 1), because the lift was added before the landing.
    script->TouchUp(AtFrame(2), 4, {2, 2});
    script->TouchDown(AtFrame(2), 4, {1, 1});  // same time: kept in the order added...
    script->TouchDown(AtFrame(1), 4, {0, 0});  // ...but an earlier time goes first
    script->MouseDown(AtFrame(3), {5, 5});
    script->MouseUp(AtFrame(3), {6, 6});
    EXPECT_EQ(script->PendingCount(), 5u);

    Frames(1);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(0, 0));
    Frames(1);
    // Lifted, then down again at once: the new contact is the one listed after the ended one.
    ASSERT_EQ(input.TouchCount(), 2);
    // Both entries carry finger 4, so a finger id can appear twice in one frame: once for the
    // contact that ended and once for the new one.
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(2, 2));
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).FingerId, 4);
    // Finger 4 rests unchanged in this frame, so both edges come from the mouse. They are kept
    // even though the button is already up again when the frame is read.
    Frames(1);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(script->PendingCount(), 0u);
}

TEST_F(PointerInputTest, FaultyEventsAreWarnedAboutAndIgnored) {
    script->TouchMove(AtFrame(1), 7, {1, 1});
    script->TouchUp(AtFrame(1), 8, {1, 1});
    script->TouchDown(AtFrame(1), 2, {3, 3});
    // The second down for a held finger adds no touch; it only moves the first one from (3, 3) to
    // (4, 4).
    script->TouchDown(AtFrame(1), 2, {4, 4});
    script->MouseDown(AtFrame(1), {9, 9}, 5);
    Frames(1);
    const auto warned = [this](const char* text) { return test.LogLines().Contains(Engine::LogLevel::Warning, text); };
    EXPECT_TRUE(warned("finger 7 moved but is not down; ignored"));
    EXPECT_TRUE(warned("finger 8 was lifted but is not down; ignored"));
    EXPECT_TRUE(warned("finger 2 went down while it was already down; taken as a move"));
    EXPECT_TRUE(warned("mouse button 5 is not one of 0..2; ignored"));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(4, 4));
    // Only the button of the faulty press is ignored; the position that came with it still moves
    // the mouse.
    EXPECT_EQ(input.MousePosition(), Vector2(9, 9));
}

// The frame's real time reaches an event due exactly then: it arrives in that frame, not the next.
TEST_F(PointerInputTest, EventsDueExactlyAtAFramesTimeArriveInThatFrame) {
    // Quarter seconds add up exactly, so frame n's input step runs at n / 4 s on the dot.
    constexpr float QUARTER = 0.25f;
    // AtFrame is not used here because it places events a hundredth of a second before their
    // frame, which would miss the boundary this test is about.
    script->TouchDown(0.25, 1, {1, 1});
    script->MouseDown(0.5, {2, 2});
    test.Frames(1, QUARTER);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    // The press due at 0.5 must not arrive early, in the frame that ends at 0.25.
    EXPECT_FALSE(input.GetMouseButton(0));
    test.Frames(1, QUARTER);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
}

// A platform that reports a held finger down again: the touch is the same one, moved to where
// the report puts it, and nothing new went down.
TEST_F(PointerInputTest, AHeldFingerReportedDownAgainIsTheSameTouchMoved) {
    script->TouchDown(AtFrame(1), 3, {1, 1});
    script->TouchDown(AtFrame(2), 3, {5, 6});
    Frames(1);
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 3);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).Position, Vector2(5, 6));
    // Game code that acts on a press must not fire a second time for a finger that never left the
    // screen.
    EXPECT_FALSE(input.PointerWentDown());
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
}

TEST_F(PointerInputTest, ManyFaultyEventsGiveOneWarningEachKindAndACountWhenTheSourceGoes) {
    constexpr int LIFTS = 5000;
    // Spreads the lifts over 50 frames, 100 in each, so the single warning has to hold across
    // frames and not just within one.
    for (int i = 0; i < LIFTS; ++i) script->TouchUp(AtFrame(1 + i % 50), 9, {1, 1});
    Frames(50);
    Engine::CaptureLogSink& log = test.LogLines();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "finger 9 was lifted but is not down; ignored"));
    // Taking the source away is what writes the totals. The total covers all 5000 lifts, including
    // the one that was already warned about.
    input.SetSource(nullptr);
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries.back().Message,
              "Input: " + std::to_string(LIFTS) + " lifts of fingers that were not down, ignored in all");
}

// How many fingers go down and how many of them the service keeps, which is the smaller of that
// number and 16.
struct FingerCount {
    int Fingers;
    int Tracked;
};

class HeldFingersTest : public Testing::InputFixture, public ::testing::WithParamInterface<FingerCount> {};

// Fingers that go down, a hundred a frame, and stay down. The list never holds more than the
// bound, so each event's lookup walks at most MAX_TOUCHES touches, however many fingers the
// script holds; past the bound one warning, and the count of what was dropped at the end.
TEST_P(HeldFingersTest, TrackAtMostTheBoundAndTellWhatWasDroppedOnce) {
    const FingerCount& c = GetParam();
    constexpr int PER_FRAME = 100;
    // Rounds up so that a partly filled last frame is run too: 17 fingers need 1 frame, 1000 need
    // 10.
    const int frames = (c.Fingers + PER_FRAME - 1) / PER_FRAME;
    for (int finger = 0; finger < c.Fingers; ++finger)
        script->TouchDown(AtFrame(1 + finger / PER_FRAME), finger, {static_cast<float>(finger), 1});
    Frames(frames);

    ASSERT_EQ(input.TouchCount(), c.Tracked);
    // Fingers go down in order of id and late ones are dropped, not swapped in, so index i holds
    // finger i.
    for (int i = 0; i < c.Tracked; ++i) EXPECT_EQ(input.GetTouch(i).FingerId, i);
    EXPECT_TRUE(input.PointerHeld());
    Engine::CaptureLogSink& log = test.LogLines();
    const int dropped = c.Fingers - c.Tracked;
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), dropped > 0 ? 1u : 0u);
    // Ids start at 0, so the first finger dropped has the id c.Tracked: with 17 fingers that is
    // finger 16.
    if (dropped > 0)
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 "finger " + std::to_string(c.Tracked) + " went down while 16 touches, the most"));

    // Lifting every finger ends the tracked ones; the lifts of dropped ones are not down.
    for (int finger = 0; finger < c.Fingers; ++finger) script->TouchUp(AtFrame(frames + 1), finger, {0, 0});
    Frames(1);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);

    // Removes the warnings given so far, so that what follows sees only the totals written when
    // the source goes.
    log.Clear();
    input.SetSource(nullptr);
    // A total is written only for more than one event of a kind. With 18 fingers two are dropped
    // and both totals appear; with 17 the single drop and its single lift were already told in
    // full by their own warnings.
    if (dropped > 1) {
        EXPECT_TRUE(log.Contains(
            Engine::LogLevel::Warning,
            "Input: " + std::to_string(dropped) + " touches beyond the most tracked at once, dropped in all"));
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Warning,
                         "Input: " + std::to_string(dropped) + " lifts of fingers that were not down, ignored in all"));
    } else {
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    }
}

// The counts close in on the bound: 16 just fits, 17 drops one without a total, and 18 is the
// first to give totals.
INSTANTIATE_TEST_SUITE_P(Counts, HeldFingersTest,
                         ::testing::Values(FingerCount{1, 1}, FingerCount{10, 10}, FingerCount{16, 16},
                                           FingerCount{17, 16}, FingerCount{18, 16}, FingerCount{1000, 16},
                                           FingerCount{100000, 16}),
                         [](const auto& test) { return std::to_string(test.param.Fingers); });

TEST_F(PointerInputTest, QueriesOutsideTheirRangeThrowNamingTheIndex) {
    script->TouchDown(AtFrame(1), 0, {1, 1});
    Frames(1);
    // Turns the exception into its text so a failed check prints the message. A query that does
    // not throw yields "no error", and any other exception type escapes and fails the test.
    const auto message = [](auto&& query) {
        try {
            query();
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { input.GetTouch(1); }), "Touch index 1 is outside the 1 touches of this frame");
    EXPECT_EQ(message([&] { input.GetTouch(-1); }), "Touch index -1 is outside the 1 touches of this frame");
    EXPECT_NE(message([&] { input.GetMouseButton(3); }).find("Mouse button 3"), std::string::npos);
    EXPECT_NE(message([&] { input.GetMouseButtonDown(-1); }).find("Mouse button -1"), std::string::npos);
    // NaN compares false with every time, so such an event would have no place in the time order;
    // it is refused when added.
    EXPECT_THROW(script->MouseDown(std::nan(""), {0, 0}), std::invalid_argument);
}

TEST(InputServiceTest, WithoutASourceThereIsNoInputAndTheFallbackDensity) {
    Testing::TestWorld test;
    InputService& input = InputService::Install(test.World());
    // Installing again hands back the service already there, so references taken earlier stay
    // good.
    EXPECT_EQ(&InputService::Install(test.World()), &input);
    EXPECT_EQ(&InputService::Of(test.World()), &input);
    test.Frames(3);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), Vector2(0, 0));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.ScreenDpi(), InputService::FALLBACK_DPI);
    EXPECT_TRUE(test.LogLines().Entries.empty());

    // A world made without systems has no input service until one is installed, and Of throws
    // instead of creating it.
    Testing::TestWorld bare(Testing::TestWorld::Systems::None);
    EXPECT_THROW(InputService::Of(bare.World()), std::logic_error);
}

}  // namespace
