/*
 * Feeds scripted mouse and touch input through whole frames and compares the events the input
 * panel raises, line by line and in order. The fixture's screen has 100 pixels to the inch and
 * positions are reported in inches, so a press at (300, 500) reads (3.00, 5.00). Input is queued
 * on the script first and takes effect when the next frame runs, so the order of queueing and
 * Frame() calls matters. Further tests check that the manager tracks the contact and hands its
 * listeners on to the panel, and that a manager in a scene with no panel reports the missing
 * reference.
 */
#include "InputFixture.h"

#include "engine/core/Delegate.h"
#include "engine/core/LogLevel.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace GameUiTesting {

namespace {

using Engine::Vector2;
using Lines = std::vector<std::string>;

class InputPanelTest : public InputFixture {};

TEST_F(InputPanelTest, APressAndReleaseWithoutMovementStartsMovesByNothingAndEndsWithATap) {
    script->MouseDown(Next(), {300, 500});
    // The press frame already counts as a frame of the contact, so a zero move and the position
    // follow the start at once.
    EXPECT_EQ(Frame(), (Lines{"start (3.00, 5.00)", "move (0.00, 0.00)", "position (3.00, 5.00)"}));
    EXPECT_EQ(Frame(), (Lines{"move (0.00, 0.00)", "position (3.00, 5.00)"}));
    script->MouseUp(Next(), {300, 500});
    // The release frame reports neither move nor position, and the tap comes after the end.
    EXPECT_EQ(Frame(), (Lines{"end (3.00, 5.00)", "tap (3.00, 5.00)"}));
    EXPECT_EQ(Frame(), Lines{}) << "nothing moves once the contact is over";
}

TEST_F(InputPanelTest, MovesReportTheDeltaSinceThePreviousFrameThenThePosition) {
    script->TouchDown(Next(), 3, {300, 500});
    Frame();
    script->TouchMove(Next(), 3, {325, 450});
    // 25 pixels right and 50 pixels down give (0.25, -0.50): y grows upwards, so a falling y is a
    // swipe down. Both distances exceed 0.1 inch, and the horizontal swipe is raised before the
    // vertical one.
    EXPECT_EQ(Frame(), (Lines{"move (0.25, -0.50)", "position (3.25, 4.50)", "swipe right", "swipe down"}));
    script->TouchMove(Next(), 3, {350, 450});
    // The move is counted from the previous frame (0.25), not from the start (0.50), and a contact
    // that has already swiped does not swipe again.
    EXPECT_EQ(Frame(), (Lines{"move (0.25, 0.00)", "position (3.50, 4.50)"}));
}

// Contacts begin or end on a screen edge, where pixels / dpi are exact floats, so 0.1 inch is
// exactly SWIPE_DISTANCE there.
struct ThresholdCase {
    // Doubles as the suffix of the generated test name, so it has to be unique within the suite
    // and free of spaces and punctuation.
    const char* Name;
    Vector2 From;
    Vector2 To;
    Lines Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ThresholdCase; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.Name; }

class SwipeThresholdTest : public InputFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SwipeThresholdTest, OnlyMovingFurtherThanATenthOfAnInchSwipesAndASwipeIsNoTap) {
    const ThresholdCase& c = GetParam();
    script->MouseDown(Next(), c.From);
    Frame();
    script->MouseMove(Next(), c.To);
    Lines seen = FrameWithoutMoves();
    // The pointer rests at its new place for three more frames. A swipe that was raised again in
    // each frame spent beyond the distance would show up here as extra lines.
    for (int i = 0; i < 3; ++i) {
        const Lines more = FrameWithoutMoves();
        seen.insert(seen.end(), more.begin(), more.end());
    }
    script->MouseUp(Next(), c.To);
    const Lines release = FrameWithoutMoves();
    seen.insert(seen.end(), release.begin(), release.end());
    // One comparison covers both halves of the rule: a swipe takes the place of the tap, and
    // without a swipe the tap follows the end.
    EXPECT_EQ(seen, c.Expected);
}

// Each direction has a pair of cases around the limit. 10 pixels are 0.10 inch, which does not
// exceed the distance and ends in a tap; 11 pixels are 0.11 inch, which swipes.
INSTANTIATE_TEST_SUITE_P(
    Axes, SwipeThresholdTest,
    ::testing::Values(ThresholdCase{"ExactlyRight", {0, 800}, {10, 800}, {"end (0.10, 8.00)", "tap (0.10, 8.00)"}},
                      ThresholdCase{"FurtherRight", {0, 800}, {11, 800}, {"swipe right", "end (0.11, 8.00)"}},
                      ThresholdCase{"ExactlyLeft", {10, 800}, {0, 800}, {"end (0.00, 8.00)", "tap (0.00, 8.00)"}},
                      ThresholdCase{"FurtherLeft", {11, 800}, {0, 800}, {"swipe left", "end (0.00, 8.00)"}},
                      ThresholdCase{"ExactlyUp", {500, 0}, {500, 10}, {"end (5.00, 0.10)", "tap (5.00, 0.10)"}},
                      ThresholdCase{"FurtherUp", {500, 0}, {500, 11}, {"swipe up", "end (5.00, 0.11)"}},
                      ThresholdCase{"ExactlyDown", {500, 10}, {500, 0}, {"end (5.00, 0.00)", "tap (5.00, 0.00)"}},
                      ThresholdCase{"FurtherDown", {500, 11}, {500, 0}, {"swipe down", "end (5.00, 0.00)"}}),
    [](const ::testing::TestParamInfo<ThresholdCase>& test) { return std::string(test.param.Name); });

TEST_F(InputPanelTest, OneSwipePerContactEvenWhenItTurnsBackPastItsStart) {
    script->MouseDown(Next(), {500, 800});
    Frame();
    script->MouseMove(Next(), {520, 800});
    EXPECT_EQ(FrameWithoutMoves(), Lines{"swipe right"});
    // Now 20 pixels left of the start at 500, which would be a swipe left for a fresh contact.
    script->MouseMove(Next(), {480, 800});
    EXPECT_EQ(FrameWithoutMoves(), Lines{}) << "0.2 inch left of the start, after a swipe right";
    script->MouseUp(Next(), {480, 800});
    // No tap follows, although the contact ended: the earlier swipe rules it out.
    EXPECT_EQ(FrameWithoutMoves(), Lines{"end (4.80, 8.00)"});

    // The new contact measures from its own start: 480 to 460 is 0.2 inch to the left.
    script->MouseDown(Next(), {480, 800});
    Frame();
    script->MouseMove(Next(), {460, 800});
    EXPECT_EQ(FrameWithoutMoves(), Lines{"swipe left"}) << "the next contact swipes again";
}

TEST_F(InputPanelTest, ADiagonalThatPassesBothDistancesInOneFrameSwipesRightThenUpInThatFrame) {
    script->MouseDown(Next(), {500, 800});
    Frame();
    script->MouseMove(Next(), {515, 815});
    // 15 pixels on each axis are 0.15 inch, so both swipes fall due in the same frame and their
    // order is fixed.
    EXPECT_EQ(Frame(), (Lines{"move (0.15, 0.15)", "position (5.15, 8.15)", "swipe right", "swipe up"}));
    script->MouseMove(Next(), {560, 900});
    EXPECT_EQ(FrameWithoutMoves(), Lines{});
}

TEST_F(InputPanelTest, ALongPressWithoutMovementEndsWithATap) {
    script->TouchDown(Next(), 0, {300, 500});
    Frame();
    // Holding still for 50 frames raises nothing but moves and positions, and the time held does
    // not cost the contact its tap.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(FrameWithoutMoves(), Lines{});
    script->TouchUp(Next(), 0, {300, 500});
    EXPECT_EQ(Frame(), (Lines{"end (3.00, 5.00)", "tap (3.00, 5.00)"}));
}

TEST_F(InputPanelTest, WithTwoFingersDownTheFirstTouchGivesThePosition) {
    script->TouchDown(Next(), 4, {100, 100});
    Frame();
    script->TouchDown(Next(), 9, {900, 900});
    // A second finger raises no start of its own; the contact goes on with the first one.
    EXPECT_EQ(Frame(), (Lines{"move (0.00, 0.00)", "position (1.00, 1.00)"}));
    // The second finger's move is queued first on purpose: the position comes from the order of
    // the touches, not from the order of their moves.
    script->TouchMove(Next(), 9, {950, 900});
    script->TouchMove(Next(), 4, {105, 100});
    EXPECT_EQ(Frame(), (Lines{"move (0.05, 0.00)", "position (1.05, 1.00)"}));
    script->TouchUp(Next(), 4, {105, 100});
    EXPECT_EQ(Frame(), (Lines{"move (0.00, 0.00)", "position (1.05, 1.00)"})) << "the lifted finger is listed first";
    // The jump is reported as an ordinary move: 9.50 - 1.05 = 8.45 and 9.00 - 1.00 = 8.00. It also
    // passes the swipe distance, because the contact that began at (1.00, 1.00) is still the same
    // one.
    EXPECT_EQ(Frame(), (Lines{"move (8.45, 8.00)", "position (9.50, 9.00)", "swipe right", "swipe up"}))
        << "with the first finger gone the second one is the first touch";
    script->TouchUp(Next(), 9, {950, 900});
    EXPECT_EQ(Frame(), (Lines{"end (9.50, 9.00)"}));
}

// The finger that began the contact gives its start even while a finger lifted in the same
// frame is still listed ahead of it.
TEST_F(InputPanelTest, AFingerThatReplacesALiftedOneInTheSameFrameStartsWhereItTouched) {
    script->TouchDown(Next(), 1, {100, 100});
    Frame();
    script->TouchUp(Next(), 1, {100, 100});
    script->TouchDown(Next(), 2, {700, 300});
    // One frame holds the end of the old contact and the whole beginning of the new one. The move
    // is zero, so the distance between the two fingers does not leak into the new contact.
    EXPECT_EQ(Frame(), (Lines{"end (1.00, 1.00)", "tap (1.00, 1.00)", "start (7.00, 3.00)", "move (0.00, 0.00)",
                              "position (7.00, 3.00)"}));
}

// The contact is where the UI's pointer events put it, even where the input service last read
// the pointer somewhere else (here the mouse, up, at (9, 1)).
TEST_F(InputPanelTest, TheContactFollowsThePointerEventsNotTheServicesLatestReading) {
    script->MouseMove(Next(), {900, 100});
    Frame();
    Engine::UiEventSystem& ui = Engine::UiSystem::Of(test.World()).Events();
    events.clear();
    ui.PointerDown({300, 500});
    // The start is raised inside the PointerDown call, before another frame runs, which is why the
    // recorded events are read directly here.
    EXPECT_EQ(events, Lines{"start (3.00, 5.00)"});
    EXPECT_EQ(Frame(), (Lines{"move (0.00, 0.00)", "position (3.00, 5.00)"}));
    ui.PointerMove({350, 450});
    EXPECT_EQ(Frame(), (Lines{"move (0.50, -0.50)", "position (3.50, 4.50)", "swipe right", "swipe down"}));
    // Drops the lines of the last frame so that the next check sees just what PointerUp raises.
    events.clear();
    ui.PointerUp({360, 440});
    // The end carries the position of the release event itself, although no move to (360, 440)
    // came before it.
    EXPECT_EQ(events, Lines{"end (3.60, 4.40)"});
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(InputPanelTest, HasInputStartedHoldsFromInputStartToInputEnd) {
    std::vector<bool> seenAtStart;
    std::vector<bool> seenAtEnd;
    // Both listeners are added after the manager's own, so they observe the flag as the manager
    // has already left it.
    manager->OnInputStart.SubscribeLambda([&](Vector2) { seenAtStart.push_back(manager->HasInputStarted()); });
    manager->OnInputEnd.SubscribeLambda([&](Vector2) { seenAtEnd.push_back(manager->HasInputStarted()); });

    EXPECT_FALSE(manager->HasInputStarted());
    script->MouseDown(Next(), {300, 500});
    Frame();
    EXPECT_TRUE(manager->HasInputStarted());
    Frame();
    EXPECT_TRUE(manager->HasInputStarted());
    script->MouseUp(Next(), {300, 500});
    Frame();
    EXPECT_FALSE(manager->HasInputStarted());
    EXPECT_EQ(seenAtStart, std::vector<bool>{true}) << "the manager follows the panel before later listeners";
    EXPECT_EQ(seenAtEnd, std::vector<bool>{false});
}

TEST_F(InputPanelTest, TheManagersEventsKeepTheirListenersOnThePanel) {
    // Compared with a reading taken beforehand rather than with a fixed number, so listeners
    // already on the panel do not disturb the check.
    const std::size_t before = panel->OnTap.HandlerCount();
    int taps = 0;
    const auto listener = manager->OnTap.SubscribeLambda([&](Vector2) { ++taps; });
    EXPECT_EQ(panel->OnTap.HandlerCount(), before + 1);
    // Raised on the panel, not on the manager, to show that the listener really sits there.
    panel->OnTap.Raise({1, 2});
    EXPECT_EQ(taps, 1);
    manager->OnTap.Unsubscribe(listener);
    EXPECT_EQ(panel->OnTap.HandlerCount(), before);
    EXPECT_TRUE(manager->InputPanel() == Engine::Ref<InputPanel>(panel));
}

TEST_F(InputPanelTest, DisablingTheManagerStopsFollowingTheContact) {
    manager->SetEnabled(false);
    script->MouseDown(Next(), {300, 500});
    Frame();
    EXPECT_FALSE(manager->HasInputStarted());
    manager->SetEnabled(true);
    // The mouse is still down from the disabled spell, so it is released and pressed again. Both
    // happen in one frame, and the flag ends up true because the new start comes after the old
    // end.
    script->MouseUp(Next(), {300, 500});
    script->MouseDown(Next(), {300, 500});
    Frame();
    EXPECT_TRUE(manager->HasInputStarted());
}

TEST(InputPanelDensityTest, AScreenDensityOfZeroReadsAsTheFallbackDensity) {
    Testing::TestWorld test;
    Engine::World& world = test.World();
    InputPanel& panel = AddFullScreenInputPanel(world);
    // Built with a density of 0, by which pixels cannot be divided. The expected (1, 2) from (160,
    // 320) means 160 pixels to the inch are used instead.
    auto source = std::make_unique<Engine::ScriptedPointerSource>(0.0f);
    // Queued before the source is moved into the service, after which this pointer is empty.
    source->MouseDown(0.0, {160, 320});
    Engine::InputService::Install(world).SetSource(std::move(source));
    std::vector<Vector2> starts;
    panel.OnInputStart.SubscribeLambda([&](Vector2 position) { starts.push_back(position); });

    test.Frames(1);
    EXPECT_EQ(starts, std::vector<Vector2>{Vector2(1, 2)});
}

// Adds a manager to a scene without a panel. Its OnEnable fails during construction, so each test
// starts with one error already in the log.
class InputManagerWithoutPanelTest : public ::testing::Test {
protected:
    InputManagerWithoutPanelTest()
        : manager(*test.World().CreateObject("Managers")->AddComponent<InputManager>().Get()) {}

    // Must stay declared before the manager: members are initialised in declaration order, and the
    // manager is created in this world.
    Testing::TestWorld test;
    InputManager& manager;
};

TEST_F(InputManagerWithoutPanelTest, AddingAListenerIsAnErrorThatNamesTheManagerAndTheEvent) {
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error,
                                         "OnEnable of Managers (InputManager) failed: 'Managers (InputManager)': "
                                         "cannot add a listener to OnInputStart: the scene has no InputPanel"))
        << "enabling the manager adds its own listeners";

    try {
        // Called directly, the error reaches the caller as an exception, whereas the one from
        // OnEnable ends up in the log.
        manager.OnSwipeUp.SubscribeLambda([] {});
        FAIL() << "adding without a panel succeeded";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'Managers (InputManager)': cannot add a listener to OnSwipeUp: the scene has no InputPanel");
    }
}

TEST_F(InputManagerWithoutPanelTest, RemovingAListenerOrDisablingTheManagerDoesNothing) {
    // The log already holds the error from enabling, so the test compares with this count and not
    // with zero.
    const std::size_t logged = test.LogLines().Entries.size();
    // This delegate was not added before; removing it must not throw, unlike adding one.
    manager.OnTap.Unsubscribe(Engine::Delegate<Vector2>::Lambda([](Vector2) {}));
    manager.SetEnabled(false);
    test.Frames(1);
    EXPECT_EQ(test.LogLines().Entries.size(), logged);
    EXPECT_FALSE(manager.InputPanel());
}

}  // namespace

}  // namespace GameUiTesting
