#include "engine/content/ContentLibrary.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/ui/LevelProgressPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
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

// Signed distance from p to the rounded box of `area` with that corner radius: at most 0 inside.
float RoundedBoxDistance(const Engine::Rect& area, float radius, Engine::Vector2 p) {
    const Engine::Vector2 centre = area.Center();
    const float qx = std::fabs(p.x - centre.x) - area.width * 0.5f + radius;
    const float qy = std::fabs(p.y - centre.y) - area.height * 0.5f + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The strip's level numbers, short or long, stay inside the rounded badges they sit on (within
// the badges' rings), and a number of up to three digits keeps the largest size.
TEST_F(PanelLayoutTest, LevelNumbersOfAnyLengthFitInsideTheStripsBadges) {
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    LevelManager& levels = *LevelManager::Instance().Get();
    LevelProgressPanel& strip = *Panel("Progress").GetComponent<LevelProgressPanel>().Get();
    for (const Engine::Vector2 screen : {Engine::Vector2{540, 960}, Engine::Vector2{320, 480}}) {
        ui.SetScreenSize(screen);
        for (const int level : {1, 9, 10, 99, 100, 9999, 123456789}) {
            if (LevelTracker::IsPlayable(level + 1)) {
                levels.SetLevel(level);
                strip.FillFromLevelManager();
            } else {  // past the last playable level: written as the panel writes its numbers
                Panel("Progress/Current").GetComponent<Engine::Text>()->SetText(std::to_string(level));
                Panel("Progress/Next").GetComponent<Engine::Text>()->SetText(std::to_string(level + 1));
            }
            test.Frames(1);
            for (const auto& [number, badge] : {std::pair{"Current", "Previous"}, std::pair{"Next", "Forward"}}) {
                Engine::Text& text = *Panel("Progress/" + std::string(number)).GetComponent<Engine::Text>().Get();
                const Engine::Image& plate =
                    *Panel("Progress/" + std::string(badge)).GetComponent<Engine::Image>().Get();
                const std::string shown = text.GetText();
                const std::string where = std::string(number) + " \"" + shown + "\" at " + screen.ToString();
                EXPECT_EQ(shown, std::to_string(number == std::string("Current") ? level : level + 1));
                const Engine::UiSpace space = *ui.SpaceOf(text.GetSceneObject());
                const Engine::Vector2 pixelsPerUnit{std::fabs(space.Scale.x), std::fabs(space.Scale.y)};
                const std::vector<Engine::UiVertex>& glyphs = text.Mesh(space.Size, pixelsPerUnit);
                ASSERT_FALSE(glyphs.empty()) << where;
                const Engine::Rect plateArea = *ui.ScreenRect(plate);
                const float ring = plate.BorderWidth() * pixelsPerUnit.x;
                const Engine::Rect inside = Engine::Rect::MinMaxRect(plateArea.XMin() + ring, plateArea.YMin() + ring,
                                                                     plateArea.XMax() - ring, plateArea.YMax() - ring);
                float worst = -1e9f, lowest = 1e9f, highest = -1e9f;
                for (const Engine::UiVertex& vertex : glyphs) {
                    const Engine::Vector2 at = space.ToScreen({vertex.Position.x, vertex.Position.y});
                    worst =
                        std::max(worst, RoundedBoxDistance(inside, plate.CornerRadius() * pixelsPerUnit.x - ring, at));
                    lowest = std::min(lowest, at.y);
                    highest = std::max(highest, at.y);
                }
                EXPECT_LE(worst, 0.5f) << where << " reaches " << worst << " px past the badge's inside";
                // Digits as tall as the size and an outline around them; a number broken in two
                // lines would be twice as tall.
                EXPECT_LT(highest - lowest, 1.5f * static_cast<float>(text.BestFitSize()) * pixelsPerUnit.y)
                    << where << " is not on one line";
                if (shown.size() <= 3) EXPECT_EQ(text.BestFitSize(), text.BestFitMaxSize()) << where;
            }
        }
    }
}

}  // namespace
