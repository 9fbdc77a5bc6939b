/*
 * Checks the life of a panel: when it initialises, which hooks it calls and in what order, and how
 * requests made during an animation are held back or cancelled. The tests drive a RecordingPanel
 * by requests and by frames of fixed length, then compare the calls it wrote down, its state and
 * its visibility. Reading the calls with TakeCalls also empties the record, so each check sees
 * just what happened since the one before. The toggle tests run one request from each listed
 * state.
 */
#include "UiFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::PanelState;
using Calls = std::vector<std::string>;

// A quarter second is exact in binary, so two frames add up to exactly the 0.5 second duration
// used below and the animation ends on the second frame, with no rounding.
constexpr float FRAME = 0.25f;

class PanelTest : public UiFixture {
public:
    // Public, like Press, because the setup lambdas of the toggle cases are not members of the
    // fixture and call both.
    void Frames(int count) { test.Frames(count, FRAME); }
    void Press(Engine::Vector2 pixels) { Ui().Events().PointerDown(pixels); }

protected:
    // A full-screen panel, live and initialised, with its OnInit already taken.
    template <class T = RecordingPanel>
    T& NewPanel(float duration = 0.0f) {
        T& panel = ElementWith<T>("Panel", canvasObject, {0, 0, 1080, 1920});
        // Set after the panel has already gone live. It starts closed without animating, so the
        // value first matters at the next request.
        panel.AnimationDuration = duration;
        // Emptying the record here lets each test compare only the calls it causes itself.
        EXPECT_EQ(panel.TakeCalls(), Calls{"OnInit"});
        return panel;
    }
    // A panel on an object that has not been active yet.
    RecordingPanel& DormantPanel() {
        Engine::SceneObject& object = Element("Dormant", canvasObject, {0, 0, 100, 100});
        // Must come before the component is added; on an active object the panel would go live and
        // initialise straight away, leaving no chance to set StartOpened first.
        object.SetActive(false);
        return *object.AddComponent<RecordingPanel>().Get();
    }
    void Frame() { test.Frames(1, FRAME); }
};

TEST_F(PanelTest, InitialisesOnceWhenItFirstGoesLiveAndStartsClosed) {
    RecordingPanel& panel = DormantPanel();
    EXPECT_EQ(panel.State(), PanelState::NotYetDefined);
    EXPECT_TRUE(panel.Calls.empty());

    panel.GetSceneObject().SetActive(true);
    EXPECT_EQ(panel.TakeCalls(), Calls{"OnInit"});
    EXPECT_EQ(panel.State(), PanelState::Closed) << "a panel that starts closed runs no closing hooks";
    // Going live a second time must neither initialise again nor apply the start state again.
    panel.GetSceneObject().SetActive(false);
    panel.GetSceneObject().SetActive(true);
    Frame();
    EXPECT_TRUE(panel.Calls.empty()) << "no second OnInit, no PanelUpdate while closed";
}

TEST_F(PanelTest, APanelConfiguredOpenOpensWhenItFirstGoesLive) {
    RecordingPanel& panel = DormantPanel();
    // Has to be set while the object is inactive, since the start state is applied when the panel
    // first goes live.
    panel.StartOpened = true;
    panel.GetSceneObject().SetActive(true);
    EXPECT_EQ(panel.TakeCalls(), (Calls{"OnInit", "OnOpen", "opening", "OnOpenEnd", "opened"}));
    EXPECT_EQ(panel.State(), PanelState::Opened);
}

TEST_F(PanelTest, ARequestBeforeItFirstGoesLiveInitialisesItAndReplacesTheStartState) {
    RecordingPanel& panel = DormantPanel();
    panel.StartOpened = true;
    // The request cannot wait for the object to become active, so it initialises the panel by
    // itself. It also settles the state as closed, and the later activation no longer opens the
    // panel in spite of StartOpened. As the panel was not open, no closing hooks run.
    panel.Close();
    EXPECT_EQ(panel.TakeCalls(), Calls{"OnInit"});
    EXPECT_EQ(panel.State(), PanelState::Closed);
    panel.GetSceneObject().SetActive(true);
    EXPECT_TRUE(panel.Calls.empty());
    EXPECT_EQ(panel.State(), PanelState::Closed);
}

TEST_F(PanelTest, WithoutAnimationOpeningAndClosingFinishAtOnce) {
    RecordingPanel& panel = NewPanel();
    // With a duration of zero both the start and the end hooks run inside this call, with no frame
    // in between.
    panel.Open();
    EXPECT_EQ(panel.TakeCalls(), (Calls{"OnOpen", "opening", "OnOpenEnd", "opened"}));
    EXPECT_EQ(panel.State(), PanelState::Opened);
    EXPECT_EQ(panel.Visibility(), 1.0f);
    panel.Open();
    EXPECT_TRUE(panel.Calls.empty()) << "opening an open panel does nothing";

    // An open panel gets one PanelUpdate per frame; a closed one gets none, as the frame after the
    // close below shows.
    test.Frames(2, FRAME);
    EXPECT_EQ(panel.TakeCalls(), (Calls{"PanelUpdate", "PanelUpdate"}));

    panel.Close();
    EXPECT_EQ(panel.TakeCalls(), (Calls{"OnClose", "closing", "OnCloseEnd", "closed"}));
    EXPECT_EQ(panel.State(), PanelState::Closed);
    EXPECT_EQ(panel.Visibility(), 0.0f);
    panel.Close();
    Frame();
    EXPECT_TRUE(panel.Calls.empty());
}

// What one frame should leave behind: the calls made during it, then the state and visibility once
// it is over.
struct FrameStep {
    Calls Expected;
    PanelState State;
    float Visibility;
};

// Runs one frame per step and checks what it called and where the panel stands.
void ExpectFrames(PanelTest& test, RecordingPanel& panel, const std::function<void()>& frame,
                  const std::vector<FrameStep>& steps) {
    // The caller passes the frame step in as a function because the fixture's Frame is protected
    // and this is a free function.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        frame();
        // Counted from 1, to match the order in which the steps are listed.
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(panel.TakeCalls(), steps[i].Expected);
        EXPECT_EQ(panel.State(), steps[i].State);
        EXPECT_FLOAT_EQ(panel.Visibility(), steps[i].Visibility);
    }
}

TEST_F(PanelTest, AnAnimatedPanelFinishesOpeningAndClosingAfterItsDuration) {
    RecordingPanel& panel = NewPanel(0.5f);
    World().Time().SetTimeScale(0.0f);  // panels count real time

    panel.Open();
    EXPECT_EQ(panel.TakeCalls(), (Calls{"OnOpen", "opening"}));
    EXPECT_EQ(panel.State(), PanelState::Opening);
    // The request came between frames, so the first frame already counts: 0.25 / 0.5 = 0.5. On the
    // second the end hooks run before that frame's PanelUpdate.
    ExpectFrames(*this, panel, [&] { Frame(); },
                 {{{"PanelUpdate"}, PanelState::Opening, 0.5f},
                  {{"OnOpenEnd", "opened", "PanelUpdate"}, PanelState::Opened, 1.0f},
                  {{"PanelUpdate"}, PanelState::Opened, 1.0f}});

    panel.Close();
    EXPECT_EQ(panel.TakeCalls(), (Calls{"OnClose", "closing"}));
    // Visibility runs back from 1 to 0 over the same duration. PanelUpdate is missing because it
    // runs while a panel is opening or opened, not while it is closing.
    ExpectFrames(*this, panel, [&] { Frame(); },
                 {{{}, PanelState::Closing, 0.5f},
                  {{"OnCloseEnd", "closed"}, PanelState::Closed, 0.0f},
                  {{}, PanelState::Closed, 0.0f}});
}

// Opens the panel from its own per-frame hook, which runs before the panel's.
class Opener : public Engine::Behaviour {
public:
    Engine::Panel* Target = nullptr;
    int OpenAtFrame = 0;
    void Update() override {
        // Target must be set before the frame with this number comes; frames are counted from 1,
        // so the default of 0 matches none of them.
        if (static_cast<int>(GetWorld().FrameCount()) == OpenAtFrame) Target->Open();
    }
};

TEST_F(PanelTest, TheAnimationCountsFromTheFrameAfterTheRequest) {
    Opener& opener = *World().CreateObject("Opener")->AddComponent<Opener>().Get();
    RecordingPanel& panel = NewPanel(0.5f);
    opener.Target = &panel;
    opener.OpenAtFrame = 1;
    // The opener asks during the first frame, before the panel's own step. That frame's 0.25
    // seconds must not count, so visibility is still 0 after it and the opening ends on frame 3
    // instead of 2. The panel still gets its PanelUpdate in the frame of the request.
    ExpectFrames(*this, panel, [&] { Frame(); },
                 {{{"OnOpen", "opening", "PanelUpdate"}, PanelState::Opening, 0.0f},
                  {{"PanelUpdate"}, PanelState::Opening, 0.5f},
                  {{"OnOpenEnd", "opened", "PanelUpdate"}, PanelState::Opened, 1.0f}});
}

TEST_F(PanelTest, OpeningWhileClosingWaitsForTheCloseToFinish) {
    RecordingPanel& panel = NewPanel(0.5f);
    panel.Open();
    // Two frames complete the opening, so the close that follows starts at once instead of
    // waiting.
    test.Frames(2, FRAME);
    panel.Close();
    Frame();
    panel.TakeCalls();

    // The close is half done. The request calls no hooks yet and only changes the state.
    panel.Open();
    EXPECT_EQ(panel.State(), PanelState::WaitingToOpen);
    EXPECT_TRUE(panel.Calls.empty());
    // One more frame finishes the close, and the held opening starts within that same frame. Its
    // time counts from the next frame, so visibility is 0 first, then 0.5, then 1.
    ExpectFrames(*this, panel, [&] { Frame(); },
                 {{{"OnCloseEnd", "closed", "OnOpen", "opening", "PanelUpdate"}, PanelState::Opening, 0.0f},
                  {{"PanelUpdate"}, PanelState::Opening, 0.5f},
                  {{"OnOpenEnd", "opened", "PanelUpdate"}, PanelState::Opened, 1.0f}});
}

TEST_F(PanelTest, ClosingWhileOpeningWaitsAndAnOpposingRequestCancelsTheWait) {
    RecordingPanel& panel = NewPanel(0.5f);
    panel.Open();
    Frame();
    panel.TakeCalls();

    panel.Close();
    EXPECT_EQ(panel.State(), PanelState::WaitingToClose);
    // Cancels the waiting close without restarting the opening: no hooks run and the 0.25 seconds
    // already counted are kept.
    panel.Open();
    EXPECT_EQ(panel.State(), PanelState::Opening) << "the wait is cancelled, the opening goes on";
    panel.Close();
    EXPECT_TRUE(panel.Calls.empty());
    // The opening ends on this frame and the waiting close begins in it, at full visibility. The
    // frame has no PanelUpdate because the panel is already closing by then.
    ExpectFrames(*this, panel, [&] { Frame(); },
                 {{{"OnOpenEnd", "opened", "OnClose", "closing"}, PanelState::Closing, 1.0f},
                  {{}, PanelState::Closing, 0.5f},
                  {{"OnCloseEnd", "closed"}, PanelState::Closed, 0.0f}});
}

class SelfClosingPanel : public RecordingPanel {
protected:
    void OnOpen() override {
        RecordingPanel::OnOpen();
        // Asks for a close while the opening hook is still running, which is the nested request
        // the next test is about.
        Close();
    }
};

TEST_F(PanelTest, AHookThatClosesThePanelNeverRunsInsideAnotherHook) {
    SelfClosingPanel& panel = NewPanel<SelfClosingPanel>();
    panel.Open();
    // The close is held until the opening has finished completely, so OnOpenEnd and opened come
    // before OnClose. Run directly, the closing calls would have appeared between OnOpen and
    // opening.
    EXPECT_EQ(panel.TakeCalls(),
              (Calls{"OnOpen", "opening", "OnOpenEnd", "opened", "OnClose", "closing", "OnCloseEnd", "closed"}));
    EXPECT_EQ(panel.State(), PanelState::Closed);
}

TEST_F(PanelTest, TheAnimationWaitsWhileThePanelIsNotLive) {
    RecordingPanel& panel = NewPanel(0.5f);
    panel.Open();
    Frame();
    panel.GetSceneObject().SetActive(false);
    // Four frames are a full second, twice the duration, yet none of it counts while the object is
    // inactive.
    test.Frames(4, FRAME);
    EXPECT_EQ(panel.State(), PanelState::Opening);
    panel.GetSceneObject().SetActive(true);
    // The 0.25 seconds from before the pause are kept, so a single further frame reaches 0.5 and
    // completes the opening.
    Frame();
    EXPECT_EQ(panel.State(), PanelState::Opened);
}

struct ToggleCase {
    std::string Name;
    // Brings a panel animated over 0.5 s into the state under test.
    std::function<void(PanelTest&, RecordingPanel&)> Setup;
    PanelState Before;
    PanelState After;
};

// Lets GoogleTest print the case's name, since a function object has no useful printed form.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.Name; }

class PanelToggleTest : public PanelTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PanelToggleTest, TogglesTowardsTheOtherEnd) {
    const ToggleCase& c = GetParam();
    // A panel from NewPanel is already initialised and closed, so the undefined state can only be
    // reached with the dormant one.
    RecordingPanel& panel = c.Before == PanelState::NotYetDefined ? DormantPanel() : NewPanel(0.5f);
    // Needed for the dormant panel, which gets no duration from its helper. Without an animation
    // the toggle would run straight through to Opened and the expected Opening would not be seen.
    panel.AnimationDuration = 0.5f;
    // Needed by the BeingDragged case, where a press on the panel has to take hold of it.
    panel.Draggable = true;
    c.Setup(*this, panel);
    // Stops the test if the setup missed its state, because the toggle's result would then say
    // nothing about the case.
    ASSERT_EQ(panel.State(), c.Before);
    panel.Toggle();
    EXPECT_EQ(panel.State(), c.After);
}

// A toggle from a waiting state cancels the wait, so WaitingToOpen returns to Closing and
// WaitingToClose to Opening. From a running animation it starts a wait instead. The undefined
// panel goes directly to Opening, even though its object is inactive.
INSTANTIATE_TEST_SUITE_P(EachState, PanelToggleTest,
                         ::testing::Values(ToggleCase{"NotYetDefined", [](PanelTest&, RecordingPanel&) {},
                                                      PanelState::NotYetDefined, PanelState::Opening},
                                           ToggleCase{"Closed", [](PanelTest&, RecordingPanel&) {}, PanelState::Closed,
                                                      PanelState::Opening},
                                           ToggleCase{"Opening", [](PanelTest&, RecordingPanel& p) { p.Open(); },
                                                      PanelState::Opening, PanelState::WaitingToClose},
                                           ToggleCase{"Opened",
                                                      [](PanelTest& fixture, RecordingPanel& p) {
                                                          p.Open();
                                                          // Two frames of 0.25 seconds complete the 0.5 second
                                                          // opening.
                                                          fixture.Frames(2);
                                                      },
                                                      PanelState::Opened, PanelState::Closing},
                                           ToggleCase{"Closing",
                                                      [](PanelTest& fixture, RecordingPanel& p) {
                                                          p.Open();
                                                          fixture.Frames(2);
                                                          p.Close();
                                                      },
                                                      PanelState::Closing, PanelState::WaitingToOpen},
                                           ToggleCase{"WaitingToOpen",
                                                      [](PanelTest& fixture, RecordingPanel& p) {
                                                          p.Open();
                                                          fixture.Frames(2);
                                                          p.Close();
                                                          // Comes before any further frame, so the close is
                                                          // still running and this request has to wait.
                                                          p.Open();
                                                      },
                                                      PanelState::WaitingToOpen, PanelState::Closing},
                                           ToggleCase{"WaitingToClose",
                                                      [](PanelTest&, RecordingPanel& p) {
                                                          p.Open();
                                                          p.Close();
                                                      },
                                                      PanelState::WaitingToClose, PanelState::Opening},
                                           ToggleCase{"BeingDragged",
                                                      [](PanelTest& fixture, RecordingPanel& p) {
                                                          p.Open();
                                                          fixture.Frames(2);
                                                          // The panel fills the screen, so this position is on
                                                          // it. The press takes effect at once, without a
                                                          // frame.
                                                          fixture.Press({10, 10});
                                                      },
                                                      PanelState::BeingDragged, PanelState::Closing}),
                         [](const ::testing::TestParamInfo<ToggleCase>& test) { return test.param.Name; });

}  // namespace

}  // namespace UiTesting
