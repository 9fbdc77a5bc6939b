/*
 * Checks the panels that switch a debug tool on or off when a finger rests on them for four
 * seconds. The suite runs once per panel type: the fixture builds a scene text from the type
 * names, loads it, keeps hold of the tool's object and runs a first frame. Tests then send pointer
 * events at one point, advance frames of fixed length and ask whether the tool's object is active.
 * After each test the log must hold no errors.
 */
#include "ErrorLog.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/StatsMonitor.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/LogConsoleActivationPanel.h"
#include "game/ui/StatsMonitorActivationPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace GameUiTesting {

namespace {

// The names spliced into the scene text: the panel component, its field that refers to the tool,
// and the tool component.
struct Activation {
    const char* Type;
    const char* ToolField;
    const char* ToolType;
};

// Gives each instance a readable suffix; gtest accepts only letters, digits and underscores there,
// which a plain type name satisfies.
std::string Name(const ::testing::TestParamInfo<Activation>& info) { return info.param.Type; }

// On a 1080 x 1920 screen, one activation area of the kind under test fills the lower-left
// 200 x 200 pixels; its tool's object starts inactive. Frames are a tenth of a second.
class DebugToolActivationTest : public ::testing::TestWithParam<Activation> {
protected:
    static constexpr float STEP = 0.1f;
    static constexpr Engine::Vector2 CORNER{100, 100};

    DebugToolActivationTest() : library(test.World(), folder.Path()) {
        Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
        const Activation& a = GetParam();
        // The panel's field names the object "Tool", which is how the loaded panel is tied to it.
        folder.Write("scenes/Debug.json", std::string(R"({"objects": [
  {"name": "Tool", "active": false, "components": [{"type": ")") +
                                              a.ToolType + R"("}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hold", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
      {"type": ")" + a.Type + R"(", ")" + a.ToolField +
                                              R"(": "Tool", "StartOpened": true}]}]}]})");
        for (Engine::SceneObject* root : library.LoadScene("scenes/Debug.json").Roots())
            if (root->GetName() == "Tool") tool = Engine::Ref<Engine::SceneObject>(root);
        test.Frames(1, STEP);
    }
    void TearDown() override { ExpectNoErrorLogged(test); }

    // A press on the area held for the seconds (in frames), then released.
    void Hold(float seconds, int finger = 0) {
        Press(finger);
        Frames(seconds);
        Release(finger);
    }
    void Press(int finger = 0) { Engine::UiSystem::Of(test.World()).Events().PointerDown(CORNER, finger); }
    void Release(int finger = 0) { Engine::UiSystem::Of(test.World()).Events().PointerUp(CORNER, finger); }
    // Adding a half rounds to the nearest frame; a quotient just under 39 would otherwise be cut
    // to 38 and make a hold one frame short.
    void Frames(float seconds) { test.Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }
    bool Shown() const { return tool->ActiveSelf(); }

    // The order matters: the library is built from the world and the folder, so both must be
    // constructed before it and destroyed after it.
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::Ref<Engine::SceneObject> tool;
};

TEST_P(DebugToolActivationTest, AHoldOfFourSecondsTogglesTheToolAndAShorterOneDoesNothing) {
    // The constructor leaves the reference empty if no root is called "Tool", and Shown would then
    // go through it.
    ASSERT_TRUE(tool);
    Hold(3.9f);
    // Waiting on past the four-second mark shows that the release stopped the count.
    Frames(2.0f);
    EXPECT_FALSE(Shown()) << "3.9 s is too short";

    Press();
    Frames(3.9f);
    EXPECT_FALSE(Shown());
    Frames(0.1f);
    EXPECT_TRUE(Shown()) << "toggled at 4 s, with the finger still down";
    Frames(3.0f);
    Release();
    Frames(1.0f);
    EXPECT_TRUE(Shown()) << "holding longer and releasing leave it on";

    Hold(4.0f);
    EXPECT_FALSE(Shown()) << "a second hold of 4 s toggles it off";
}

TEST_P(DebugToolActivationTest, TheHoldCountsRealTimeWhileTheGameIsPaused) {
    // At scale 0 game time stands still, so a hold measured in it would never reach four seconds.
    test.World().Time().SetTimeScale(0.0f);
    Press();
    Frames(3.9f);
    EXPECT_FALSE(Shown());
    Frames(0.1f);
    EXPECT_TRUE(Shown());
    Release();
}

// Finger 0 presses at 0 s, finger 1 at 1 s and lifts at 2 s. The tool must show at 4 s, which
// fails if that release also cancels the first press.
TEST_P(DebugToolActivationTest, WithTwoFingersAReleaseStopsOnlyTheLaterPress) {
    Press(0);
    Frames(1.0f);
    Press(1);
    Frames(1.0f);
    Release(1);
    Frames(2.0f);
    EXPECT_TRUE(Shown()) << "the first press still toggles 4 s after it began";
    Release(0);
}

// A further panel type needs only another row here, provided its field takes the tool's object by
// name.
INSTANTIATE_TEST_SUITE_P(Areas, DebugToolActivationTest,
                         ::testing::Values(Activation{"LogConsoleActivationPanel", "logConsole", "LogConsole"},
                                           Activation{"StatsMonitorActivationPanel", "statsMonitor", "StatsMonitor"}),
                         Name);

}  // namespace

}  // namespace GameUiTesting
