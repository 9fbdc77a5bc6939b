/*
 * Loads a scene in which an input panel's tap and swipe up are bound to a menu panel, then feeds
 * scripted mouse events and checks the menu's state. The script's times are matched to frames of
 * 0.1 s: a tap in the first, a press in the second and a swipe in the third.
 */
#include "ErrorLog.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/InputManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace GameUiTesting {

namespace {

// The input panel as a scene configures it: opened at start, over the whole screen, its tap
// bound to another panel, and the manager beside it.
TEST(InputContentTest, ASceneWiresTheInputPanelAndTheManagerFindsItWhenEnabled) {
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library(test.World(), folder.Path());
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::ofstream(folder.Path() / "scenes/Input.json") << R"({"objects": [
      {"name": "Managers", "components": [{"type": "InputManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Menu", "components": [{"type": "Panel"}]},
        {"name": "Input", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "InputPanel", "StartOpened": true,
            "OnTap": [{"target": "Canvas/Menu", "method": "Toggle"}],
            "OnSwipeUp": [{"target": "Canvas/Menu", "method": "Close"}]}]}]}]})";
    library.LoadScene("scenes/Input.json");
    // Set before any input, since the input panel stretches with the screen and must cover the
    // point (300, 500).
    Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
    auto source = std::make_unique<Engine::ScriptedPointerSource>(100.0f);
    source->MouseDown(0.05, {300, 500});
    source->MouseUp(0.05, {300, 500});
    // This second press stays down. The move 0.1 s later goes from y 500 to 600, and y grows
    // upwards, so it counts as a swipe up.
    source->MouseDown(0.15, {300, 500});
    source->MouseMove(0.25, {300, 600});
    // The script must be complete by now: the move leaves source empty.
    Engine::InputService::Install(test.World()).SetSource(std::move(source));

    const Engine::Ref<InputManager> manager = InputManager::Instance();
    // No frame has run yet, and the scene lists the manager before the canvas, but it must already
    // hold the panel.
    ASSERT_TRUE(manager->InputPanel());
    // The lookup has to give the menu and not the input panel, or the open and closed checks below
    // would watch the wrong object.
    const Engine::Panel& menu = *Engine::UiSystem::Of(test.World()).Panels().Get<Engine::Panel>().Get();
    EXPECT_EQ(menu.GetSceneObject().GetName(), "Menu");

    test.Frames(1, 0.1f);
    EXPECT_TRUE(menu.IsOpenOrOpening()) << "the tap toggled the menu open";
    test.Frames(1, 0.1f);
    EXPECT_TRUE(manager->HasInputStarted());
    test.Frames(1, 0.1f);
    EXPECT_FALSE(menu.IsOpenOrOpening()) << "the swipe up closed it";
    ExpectNoErrorLogged(test);
}

}  // namespace

}  // namespace GameUiTesting
