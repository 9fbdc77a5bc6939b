#include "engine/content/ContentLibrary.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTracker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The archery scene's panels as the content lays them out, at every window shape a player may
// give the game: portrait phones to wide monitors, the smallest window to a 4K screen.
class PanelLayoutTest : public ::testing::Test {
protected:
    PanelLayoutTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        test.World().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 1);
        content.LoadProject();
        content.LoadScene("scenes/archery.json");
        test.Frames(1);
        for (Engine::SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == "Canvas") canvas = root;
    }

    Engine::SceneObject& Panel(const std::string& name) const {
        return canvas->GetTransform().Find(name)->GetSceneObject();
    }

    // Every button and text of the panel, closed or open, whose rectangle leaves the screen.
    std::vector<std::string> OutsideTheScreen(const std::string& panel, Engine::Vector2 screen) {
        std::vector<std::string> outside;
        Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
        const auto check = [&](const Engine::Component& element) {
            if (!element.GetSceneObject().ActiveSelf()) return;  // hidden on purpose
            const std::optional<Engine::Rect> rect = ui.ScreenRect(element);
            if (!rect) return;
            // Half a pixel of rounding is no part of the layout.
            if (rect->XMin() < -0.5f || rect->YMin() < -0.5f || rect->XMax() > screen.x + 0.5f ||
                rect->YMax() > screen.y + 0.5f)
                outside.push_back(panel + "/" + element.GetSceneObject().GetName() + " at " + rect->ToString());
        };
        std::vector<Engine::Ref<Engine::Button>> buttons;
        Panel(panel).GetComponentsInChildren(buttons, true);
        for (const Engine::Ref<Engine::Button>& button : buttons) check(*button);
        std::vector<Engine::Ref<Engine::Text>> texts;
        Panel(panel).GetComponentsInChildren(texts, true);
        for (const Engine::Ref<Engine::Text>& text : texts) check(*text);
        return outside;
    }

    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(PanelLayoutTest, EveryPanelsButtonsAndTextsStayOnScreenAtEveryWindowShape) {
    const Engine::Vector2 sizes[] = {
        {540, 960},                  // the default window
        {320, 480},                  // the smallest
        {450, 1050},                 // 9:21, a tall phone
        {1050, 450},                 // 21:9, a wide monitor's window
        {2520, 1080},                // 21:9 full screen
        {960, 540},                  // landscape 16:9
        {1000, 1000},                // square
        {480, 320},   {3840, 2160},  // 4K
        {2160, 3840},
    };
    for (const Engine::Vector2 size : sizes) {
        Engine::UiSystem::Of(test.World()).SetScreenSize(size);
        for (const char* panel : {"Start", "Win", "Lose", "Score", "Progress", "House Ad"}) {
            const std::vector<std::string> outside = OutsideTheScreen(panel, size);
            EXPECT_TRUE(outside.empty()) << "at " << size.ToString() << ": " << ::testing::PrintToString(outside);
        }
    }
}

}  // namespace
