/*
 * Checks how the panel registry finds panels by type and passes requests on to them. Panels are
 * created as elements on the fixture's canvas and looked up without any registering call in the
 * tests, so creation and destruction of the object alone must keep the registry current. The last
 * test asks for a panel from another object's enable hook during a scene load, where the order of
 * creation and of hooks matters.
 */
#include "UiFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::PanelState;
using Engine::Ref;

// The two panel types add nothing to their base, so only their type can tell them apart in a
// lookup.
class StartProbePanel : public RecordingPanel {};
class WinProbePanel : public RecordingPanel {};

class PanelRegistryTest : public UiFixture {
protected:
    template <class T>
    T& NewPanel(const char* name) {
        return ElementWith<T>(name, canvasObject, {0, 0, 1080, 1920});
    }
    Engine::PanelRegistry& Panels() { return Ui().Panels(); }
};

TEST_F(PanelRegistryTest, FindsAPanelByTypeFromItsCreationUntilItIsDestroyed) {
    EXPECT_FALSE(Panels().Get<StartProbePanel>());
    StartProbePanel& start = NewPanel<StartProbePanel>("Start");
    WinProbePanel& win = NewPanel<WinProbePanel>("Win");

    EXPECT_TRUE(Panels().Get<StartProbePanel>() == Ref<StartProbePanel>(start));
    EXPECT_TRUE(Panels().Get<WinProbePanel>() == Ref<WinProbePanel>(win));
    // Both panels match the base type here, and Start wins because it was created first. Once it
    // is gone, the same lookup further down must give Win.
    EXPECT_TRUE(Panels().Get<Engine::Panel>() == Ref<Engine::Panel>(start)) << "the first panel of a base type";

    win.GetSceneObject().SetActive(false);
    EXPECT_TRUE(Panels().Get<WinProbePanel>() == Ref<WinProbePanel>(win)) << "inactive panels are still known";

    World().Destroy(start.GetSceneObject());
    EXPECT_TRUE(Panels().Get<StartProbePanel>()) << "destruction waits for the end of the frame";
    // Running a frame carries out the pending destruction, and only then does the lookup come back
    // empty.
    test.Frames(1);
    EXPECT_FALSE(Panels().Get<StartProbePanel>());
    // Win was switched off above and is still found and counted, so being inactive does not remove
    // a panel.
    EXPECT_TRUE(Panels().Get<Engine::Panel>() == Ref<Engine::Panel>(win));
    EXPECT_EQ(Panels().Count(), 1u);
}

TEST_F(PanelRegistryTest, OpensClosesAndTogglesThePanelOfAType) {
    StartProbePanel& start = NewPanel<StartProbePanel>("Start");
    EXPECT_TRUE(Panels().Open<StartProbePanel>() == Ref<StartProbePanel>(start));
    EXPECT_EQ(start.State(), PanelState::Opened);
    Panels().Close<StartProbePanel>();
    EXPECT_EQ(start.State(), PanelState::Closed);
    Panels().Toggle<StartProbePanel>();
    EXPECT_EQ(start.State(), PanelState::Opened);
    Panels().Toggle<StartProbePanel>();
    EXPECT_EQ(start.State(), PanelState::Closed);

    // A WinProbePanel was never created in this test, so the returned reference is empty and the
    // calls must not fail.
    EXPECT_FALSE(Panels().Open<WinProbePanel>()) << "no panel of the type: none, and nothing happens";
    EXPECT_FALSE(Panels().Toggle<WinProbePanel>());
}

// Opens the start panel as soon as it is enabled.
class OpensStartPanelWhenEnabled : public Engine::Behaviour {
public:
    Ref<StartProbePanel> Found;
    // Keeps the result of the request, so the test can see after loading whether the panel was
    // found at that moment.
    void OnEnable() override { Found = Engine::UiSystem::Of(GetWorld()).Panels().Open<StartProbePanel>(); }
};

TEST_F(PanelRegistryTest, APanelLoadedLaterInTheSameSceneIsFoundFromAnEarlierEnableHook) {
    // Declared outside the block because the checks run after the load scope has closed.
    OpensStartPanelWhenEnabled* opener = nullptr;
    StartProbePanel* start = nullptr;
    {
        Engine::World::LoadScope load(World());
        // The opener is created first on purpose. Were its enable hook to run right here, no start
        // panel would exist yet and Found would stay empty; the scope holds the hooks back until
        // both objects are in place.
        opener = World().CreateObject("Opener")->AddComponent<OpensStartPanelWhenEnabled>().Get();
        start = &NewPanel<StartProbePanel>("Start");
    }
    EXPECT_TRUE(opener->Found == Ref<StartProbePanel>(*start));
    // OnInit stands first and appears once, although the open request came before the panel's own
    // enable.
    EXPECT_EQ(start->Calls, (std::vector<std::string>{"OnInit", "OnOpen", "opening", "OnOpenEnd", "opened"}))
        << "the request initialises the panel before opening it, and its own enable adds nothing";
}

}  // namespace

}  // namespace UiTesting
