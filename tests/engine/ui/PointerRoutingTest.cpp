/*
 * Checks which element a pointer event reaches and what that element does with it. The tests lay
 * out buttons and panels at known pixel positions, send presses, moves and releases straight to
 * the event system, and compare recorded clicks, panel calls and states. Stacking and raycasts
 * come first, followed by clicks, presses that pass through closed panels, several pointers at
 * once, and dragging. Events take effect within the call, so few tests need to run a frame.
 */
#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::Button;
using Engine::PanelState;
using Engine::Ref;
using Engine::Vector2;

std::string At(Vector2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// A panel that writes down the pointer events it hears, after the base's handling.
class PointerPanel : public RecordingPanel {
public:
    // The base acts first, so anything it records stands ahead of the pointer line.
    void OnPointerDown(const Engine::PointerEventData& data) override {
        RecordingPanel::OnPointerDown(data);
        Calls.push_back("down " + At(data.Position));
    }
    void OnPointerUp(const Engine::PointerEventData& data) override {
        RecordingPanel::OnPointerUp(data);
        Calls.push_back("up " + At(data.Position));
    }
};

class PointerRoutingTest : public UiFixture {
protected:
    Button& NewButton(const char* name, Engine::SceneObject& parent, Engine::Rect rect) {
        Button& button = ElementWith<Button>(name, parent, rect);
        // The handler keeps the bare name pointer, so the text has to outlive the button; callers
        // pass string literals. The clicks list is reached through the fixture.
        button.OnClick.SubscribeLambda([this, name] { clicks.push_back(name); });
        return button;
    }
    PointerPanel& OpenPanel(const char* name, Engine::SceneObject& parent, Engine::Rect rect) {
        PointerPanel& panel = ElementWith<PointerPanel>(name, parent, rect);
        // A new panel opens without animation, so it is fully open here with no frame run. The
        // opening calls are then dropped, leaving tests with only what they cause.
        panel.Open();
        panel.Calls.clear();
        return panel;
    }
    std::string HitAt(Vector2 pixels) {
        // Asks only what lies under the point. No press is sent, so checking a position changes
        // nothing in the elements.
        Ref<Engine::PointerTarget> hit = Ui().Events().Raycast(pixels);
        return hit ? hit->GetSceneObject().GetName() : "nothing";
    }
    // Press and release at one point with no frame between them, the shortest way to click.
    void Tap(Vector2 pixels) {
        Ui().Events().PointerDown(pixels);
        Ui().Events().PointerUp(pixels);
    }
    Engine::UiEventSystem& Events() { return Ui().Events(); }

    // Button names in the order they clicked. Tests do not clear it, so later checks include the
    // earlier clicks.
    std::vector<std::string> clicks;
};

TEST_F(PointerRoutingTest, TheTopmostElementTakesThePress) {
    PointerPanel& panel = OpenPanel("Panel", canvasObject, {0, 0, 1080, 1920});
    // Back covers 0 to 500 and Front 250 to 750 on both axes, so (300, 300) lies in both and only
    // the order of siblings decides.
    NewButton("Back", panel.GetSceneObject(), {0, 0, 500, 500});
    NewButton("Front", panel.GetSceneObject(), {250, 250, 500, 500});

    EXPECT_EQ(HitAt({100, 100}), "Back");
    EXPECT_EQ(HitAt({300, 300}), "Front") << "later siblings lie on top";
    EXPECT_EQ(HitAt({900, 900}), "Panel") << "children lie on top of their parent";
    // A rectangle includes its left edge but not its right one: for a width of 1080 the last pixel
    // inside is 1079. Neighbours that share an edge therefore never both claim a point.
    EXPECT_EQ(HitAt({1080, 100}), "nothing") << "the right edge is outside";
}

TEST_F(PointerRoutingTest, CanvasesStackBySortingOrderThenByHierarchy) {
    NewButton("Below", canvasObject, {0, 0, 500, 500});
    // A second root canvas, created after the fixture's own, with a button over the same area.
    Engine::SceneObject& overlay = *World().CreateObject("Overlay").Get();
    Engine::Canvas& overlayCanvas = *overlay.AddComponent<Engine::Canvas>().Get();
    NewButton("Above", overlay, {0, 0, 500, 500});
    EXPECT_EQ(HitAt({100, 100}), "Above") << "equal orders: the later root is on top";

    // The sorting order outranks the hierarchy, so raising the older canvas brings it to the front
    // until the other one is raised further.
    canvas.SortingOrder = 1;
    EXPECT_EQ(HitAt({100, 100}), "Below");
    overlayCanvas.SortingOrder = 2;
    EXPECT_EQ(HitAt({100, 100}), "Above");
    overlay.SetActive(false);
    EXPECT_EQ(HitAt({100, 100}), "Below") << "an inactive canvas takes nothing";
}

TEST_F(PointerRoutingTest, AButtonClicksOnlyWhenThePressIsReleasedOverIt) {
    Button& left = NewButton("Left", canvasObject, {0, 0, 500, 500});
    NewButton("Right", canvasObject, {500, 0, 500, 500});

    Events().PointerDown({100, 100});
    EXPECT_TRUE(left.IsPressed());
    EXPECT_EQ(left.CurrentTint(), left.PressedColor);
    // Moves out over the right button and back again. The press stays with Left throughout, and
    // only the place of the release counts for the click.
    Events().PointerMove({700, 100});
    Events().PointerMove({200, 100});
    Events().PointerUp({200, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"}) << "leaving and coming back still clicks";
    EXPECT_FALSE(left.IsPressed());

    // Three presses that must not click: released over nothing, released over Right, and begun
    // over nothing but released over Left. Right must not click for the second one either, as it
    // never got the press.
    Events().PointerDown({100, 100});
    Events().PointerUp({1040, 1800});
    Events().PointerDown({100, 100});
    Events().PointerUp({700, 100});
    Events().PointerDown({1040, 1800});
    Events().PointerUp({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"}) << "outside, on another button, or pressed elsewhere: no click";
    EXPECT_FALSE(left.IsPressed());
}

TEST_F(PointerRoutingTest, AButtonThatIsNotInteractableCoversWithoutClicking) {
    NewButton("Below", canvasObject, {0, 0, 500, 500});
    Button& locked = NewButton("Locked", canvasObject, {0, 0, 500, 500});
    // A locked button still takes the press, so the one below it stays silent. Were it skipped in
    // the raycast, this tap would click Below.
    locked.Interactable = false;
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(locked.CurrentTint(), locked.DisabledColor);
    locked.Interactable = true;
    Tap({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Locked"});
}

TEST_F(PointerRoutingTest, AClosedPanelLetsPressesThroughToWhatLiesBelow) {
    NewButton("Start", canvasObject, {0, 0, 500, 500});
    // Created after the button, so the panel lies on top and takes the press while it is open.
    PointerPanel& cover = OpenPanel("Cover", canvasObject, {0, 0, 1080, 1920});
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(cover.TakeCalls(), (std::vector<std::string>{"down 100,100", "up 100,100"}));

    cover.Close();
    // Closing records its own calls, which have to go before the check that the tap left no trace.
    cover.Calls.clear();
    Tap({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
    EXPECT_TRUE(cover.Calls.empty());
}

TEST_F(PointerRoutingTest, TheButtonsOfAClosedPanelLetPressesThroughAndClickOnceItOpens) {
    PointerPanel& below = OpenPanel("Input", canvasObject, {0, 0, 1080, 1920});
    // Not opened, only created, so it is closed from the start. Its button fills the screen and
    // lies above the Input panel.
    PointerPanel& menu = ElementWith<PointerPanel>("Menu", canvasObject, {0, 0, 1080, 1920});
    NewButton("Play", menu.GetSceneObject(), {0, 0, 1080, 1920});
    menu.Close();
    below.Calls.clear();
    Tap({100, 100});
    // The button itself is active and interactable. It is the closed panel above it in the
    // hierarchy that makes it let the press through.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(below.TakeCalls(), (std::vector<std::string>{"down 100,100", "up 100,100"}));

    menu.Open();
    Tap({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // With the menu open, the button takes the tap and the panel below hears neither press nor
    // release.
    EXPECT_TRUE(below.TakeCalls().empty());
}

TEST_F(PointerRoutingTest, ThePressedPanelHearsItsReleaseWherever) {
    PointerPanel& panel = OpenPanel("Input", canvasObject, {0, 0, 500, 500});
    Events().PointerDown({100, 100});
    // The release lies outside the 500 by 500 panel and still goes to it, because the element
    // pressed is remembered. A panel thus sees each press end, wherever the finger is lifted.
    Events().PointerUp({900, 1500});
    EXPECT_EQ(panel.TakeCalls(), (std::vector<std::string>{"down 100,100", "up 900,1500"}));
    Events().PointerUp({100, 100});
    EXPECT_TRUE(panel.Calls.empty()) << "a release without a press goes nowhere";
}

TEST_F(PointerRoutingTest, PointersArePressedAndReleasedOnTheirOwn) {
    Button& left = NewButton("Left", canvasObject, {0, 0, 500, 500});
    Button& right = NewButton("Right", canvasObject, {500, 0, 500, 500});
    // The last argument tells the pointers apart. Releasing pointer 5 over Right must not disturb
    // the press that pointer 3 holds on Left.
    Events().PointerDown({100, 100}, 3);
    Events().PointerDown({700, 100}, 5);
    Events().PointerUp({700, 100}, 5);
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    EXPECT_TRUE(left.IsPressed());
    EXPECT_FALSE(right.IsPressed());

    // Pointer 3 presses again without a release in between. Left has to be let go, or it would
    // stay pressed with no release left to come, but it must not click.
    Events().PointerDown({700, 100}, 3);
    EXPECT_FALSE(left.IsPressed()) << "a second press of one pointer releases its first";
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"}) << "without a click";
}

TEST_F(PointerRoutingTest, ADraggablePanelFollowsThePointerInCanvasUnits) {
    Ui().SetScreenSize({540, 960});  // half the reference: one pixel is two canvas units
    PointerPanel& panel = OpenPanel("Window", canvasObject, {100, 100, 400, 400});
    panel.Draggable = true;
    Engine::RectTransform& rect = *panel.GetComponent<Engine::RectTransform>().Get();

    // Pixel (60, 60) is canvas point (120, 120), inside the window that spans 100 to 500.
    Events().PointerDown({60, 60});
    EXPECT_EQ(panel.State(), PanelState::BeingDragged);
    // The pointer moves by (100, 50) pixels, which is (200, 100) canvas units, taking the panel
    // from (100, 100) to (300, 200). Using the pixels unscaled would stop at (200, 150).
    Events().PointerMove({160, 110});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(300, 200));
    panel.Calls.clear();
    test.Frames(1);
    EXPECT_EQ(panel.TakeCalls(), std::vector<std::string>{"PanelUpdate"}) << "a dragged panel is open";
    Events().PointerUp({160, 110});
    EXPECT_EQ(panel.State(), PanelState::Opened);
    // The release ended the drag, so this move must leave the position alone.
    Events().PointerMove({300, 300});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(300, 200));
}

TEST_F(PointerRoutingTest, OnlyDraggablePanelsMoveAndDisablingEndsADrag) {
    PointerPanel& fixed = OpenPanel("Fixed", canvasObject, {0, 0, 400, 400});
    // The same press and move as in the drag test, on a panel without Draggable: neither state nor
    // position may change.
    Events().PointerDown({60, 60});
    Events().PointerMove({160, 110});
    EXPECT_EQ(fixed.State(), PanelState::Opened);
    EXPECT_EQ(fixed.GetComponent<Engine::RectTransform>()->AnchoredPosition(), Vector2(0, 0));
    Events().PointerUp({160, 110});

    fixed.Draggable = true;
    Events().PointerDown({60, 60});
    // Disabled while the pointer is still down. The drag has to end here without a release, and
    // the panel falls back to Opened, not to Closed.
    fixed.SetEnabled(false);
    EXPECT_EQ(fixed.State(), PanelState::Opened);
}

}  // namespace

}  // namespace UiTesting
