/*
 * Feeds hand-made SDL events to the pointer source and checks the engine events that come out.
 * Push translates and queues an event, and Poll hands over what is queued, once. SetWindowMetrics
 * comes first in the tests that push events, because positions depend on the window and drawable
 * sizes. The source also remembers which buttons and fingers are down and where, which is what
 * ReleaseAll and the finger ids rely on.
 */
#include "engine/platform/backends/SdlPointerSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using Engine::PointerEvent;
using Engine::SdlPointerSource;
using Engine::Vector2;
using Kind = PointerEvent::Kind;

// The default `which` of 0 stands for an ordinary mouse; tests pass SDL_TOUCH_MOUSEID to imitate
// the mouse events SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window coordinates.
// The device number matters as well, since a finger is told apart by device and finger id
// together.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlPointerSourceTest : public ::testing::Test {
protected:
    // Empties the source, so a second call without new input returns nothing.
    std::vector<PointerEvent> Take() {
        std::vector<PointerEvent> due;
        source.Poll(0, due);
        return due;
    }
    // A portrait window of 540 x 960 pixels, one pixel per window coordinate.
    SdlPointerSource source{326.0f};
};

void ExpectEvent(const PointerEvent& event, Kind kind, Vector2 position, int button, int finger) {
    EXPECT_EQ(event.EventKind, kind);
    EXPECT_FLOAT_EQ(event.Position.x, position.x);
    EXPECT_FLOAT_EQ(event.Position.y, position.y);
    EXPECT_EQ(event.Button, button);
    EXPECT_EQ(event.FingerId, finger);
}

TEST_F(SdlPointerSourceTest, MousePositionsAreFlippedToTheBottomLeftCornerAndButtonsRenumbered) {
    source.SetWindowMetrics({540, 960}, {540, 960});
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    source.Push(MouseMotion(100, 900));
    source.Push(MouseButton(SDL_MOUSEBUTTONUP, 539, 959));
    // SDL numbers left, middle and right as 1, 2 and 3; the engine events use 0 for left, 1 for
    // right and 2 for middle.
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
    const std::vector<PointerEvent> events = Take();
    ASSERT_EQ(events.size(), 5u);
    ExpectEvent(events[0], Kind::MouseDown, {0, 959}, 0, 0);  // the top row
    // Rows count from 0, so the flip is 960 - 1 - 900 = 59.
    ExpectEvent(events[1], Kind::MouseMove, {100, 59}, 0, 0);
    ExpectEvent(events[2], Kind::MouseUp, {539, 0}, 0, 0);  // the bottom row
    ExpectEvent(events[3], Kind::MouseDown, {10, 949}, 1, 0);
    ExpectEvent(events[4], Kind::MouseDown, {10, 949}, 2, 0);
    EXPECT_TRUE(Take().empty()) << "each event is handed out once";
}

TEST_F(SdlPointerSourceTest, OnAHighDensityScreenWindowCoordinatesBecomeDrawablePixels) {
    // A window of 540 x 960 coordinates whose drawable has twice the pixels each way.
    source.SetWindowMetrics({540, 960}, {1080, 1920});
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 0));
    source.Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    const std::vector<PointerEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    // The x is 270 * 2 = 540. The y is flipped among the window's 960 rows and then scaled: 959 *
    // 2 = 1918.
    ExpectEvent(events[0], Kind::MouseDown, {540, 1918}, 0, 0);
    // The fractions apply to the drawable: 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440.
    ExpectEvent(events[1], Kind::TouchDown, {540, 1440}, 0, 0);
}

TEST_F(SdlPointerSourceTest, FingersAreNormalisedPositionsFlippedAndGetTheLowestFreeId) {
    source.SetWindowMetrics({540, 960}, {540, 960});
    source.Push(Finger(SDL_FINGERDOWN, 9001, 0.0f, 0.0f));  // id 0
    source.Push(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f));    // id 1
    source.Push(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    source.Push(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));     // frees 0
    source.Push(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));     // takes 0 again
    source.Push(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.8f));   // still 1
    source.Push(Finger(SDL_FINGERDOWN, 42, 0.2f, 0.8f, 8));  // the same number on another device is another finger
    const std::vector<PointerEvent> events = Take();
    ASSERT_EQ(events.size(), 7u);
    // A finger's y is a fraction and not a row number, so no 1 is taken off and the top edge is
    // 960, where the mouse gives 959.
    ExpectEvent(events[0], Kind::TouchDown, {0, 960}, 0, 0);
    ExpectEvent(events[1], Kind::TouchDown, {540, 0}, 0, 1);
    ExpectEvent(events[2], Kind::TouchMove, {270, 480}, 0, 0);
    ExpectEvent(events[3], Kind::TouchUp, {270, 480}, 0, 0);
    // 0.1 * 540 = 54 and (1 - 0.9) * 960 = 96.
    ExpectEvent(events[4], Kind::TouchDown, {54, 96}, 0, 0);
    ExpectEvent(events[5], Kind::TouchMove, {108, 192}, 0, 1);
    // Ids 0 and 1 are both held at this point, so the lowest free one is 2.
    ExpectEvent(events[6], Kind::TouchDown, {108, 192}, 0, 2);
}

TEST_F(SdlPointerSourceTest, InputSdlMadeUpFromAnotherDeviceIsNotSeenTwice) {
    source.SetWindowMetrics({540, 960}, {540, 960});
    source.Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // SDL can report a touch a second time as a mouse, marked with SDL_TOUCH_MOUSEID. These three
    // events must be dropped or one tap would count twice.
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    source.Push(MouseMotion(270, 480, SDL_TOUCH_MOUSEID));
    source.Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The reverse case: a finger made up from the mouse, marked with SDL_MOUSE_TOUCHID, is dropped
    // too.
    source.Push(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    const std::vector<PointerEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].EventKind, Kind::TouchDown);
    EXPECT_EQ(events[1].EventKind, Kind::MouseDown);
}

TEST_F(SdlPointerSourceTest, FingersTheWindowNeverSawGoDownAndOtherEventsAreIgnored) {
    source.SetWindowMetrics({540, 960}, {540, 960});
    // Without an earlier press the finger has no id, so neither its move nor its lift can be
    // passed on.
    source.Push(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    source.Push(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    source.Push(key);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SdlPointerSourceTest, LettingGoOfEverythingLiftsWhatIsDownWhereItWasLast) {
    source.SetWindowMetrics({540, 960}, {540, 960});
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    source.Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // The right button is up again before ReleaseAll, so only the left one may be lifted there.
    source.Push(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    source.Push(MouseMotion(20, 959));
    source.Push(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    source.Push(Finger(SDL_FINGERMOTION, 5, 0.25f, 0.75f));
    // Drains the events so far, leaving only those made by ReleaseAll for the check. What is down
    // is remembered apart from the queue.
    Take();
    source.ReleaseAll();
    const std::vector<PointerEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    // The last motion, to (20, 959), counts and not the place of the press; 960 - 1 - 959 = 0.
    ExpectEvent(events[0], Kind::MouseUp, {20, 0}, 0, 0);
    // The finger's last move gives 0.25 * 540 = 135 and (1 - 0.75) * 960 = 240.
    ExpectEvent(events[1], Kind::TouchUp, {135, 240}, 0, 0);

    source.Push(Finger(SDL_FINGERUP, 5, 0.25f, 0.75f));  // the lift SDL may still report
    source.ReleaseAll();
    EXPECT_TRUE(Take().empty()) << "nothing is down any more";
}

TEST_F(SdlPointerSourceTest, WindowMetricsWithoutAreaAreRefused) {
    // A zero width of the window and a negative height of the drawable are tried, so both sizes
    // have to be checked.
    EXPECT_THROW(source.SetWindowMetrics({0, 960}, {540, 960}), std::invalid_argument);
    EXPECT_THROW(source.SetWindowMetrics({540, 960}, {540, -1}), std::invalid_argument);
}

TEST(SdlDisplayDensityTest, OnlyDensitiesOfRealScreensArePlausible) {
    // Both limits are included: 50 and 2000 pass while 49.9 and 2001 do not. NaN has to be refused
    // as well, although it compares false with either limit.
    const struct {
        float Dpi;
        bool Plausible;
    } cases[] = {
        {0, false}, {-96, false}, {1, false},   {49.9f, false}, {50, true},
        {96, true}, {460, true},  {2000, true}, {2001, false},  {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) EXPECT_EQ(SdlPointerSource::IsPlausibleDpi(c.Dpi), c.Plausible) << c.Dpi;
}

}  // namespace
