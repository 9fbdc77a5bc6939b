/*
 * Checks that a text pop-up requested from the EffectsManager appears under the pop-up container
 * with the right text, place and tint. The fixture writes settings, a template and a scene into a
 * temporary folder, loads the scene and runs one frame. Each test then hands its call to Shown,
 * which makes it and returns the new pop-up. Screen texts are judged by their anchored position,
 * the world text by comparing its screen rectangle with the camera's own projection of the point.
 */
#include "game/feedback/EffectsManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/CameraManager.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/TextPopUp.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using Engine::Color;
using Engine::Vector2;

// Text pop-ups through the effects manager's every form on a 1080 x 1920 screen whose canvas units
// are pixels: the container fills the canvas and the camera at the origin looks along +Z.
class EffectsManagerTextTest : public ::testing::Test {
protected:
    EffectsManagerTextTest() : library(test.World(), folder.Path()) {
        // Moving up and scaling are switched off so that neither can disturb the positions
        // compared below.
        folder.Write("assets/Settings.json",
                     R"({"type": "TextPopUpSettings", "applyMoveUp": false, "scaleType": "None"})");
        folder.Write("templates/Text.json", R"({"name": "Text", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Text", "text": ""},
          {"type": "TextPopUp", "settings": "assets/Settings.json"}]})");
        // Anchors at opposite corners with a zero sizeDelta give PopUps the canvas's own
        // rectangle. The managers refer to objects by path, so renaming one here means changing
        // its reference too.
        folder.Write("scenes/Texts.json", R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera"}]},
          {"name": "Managers", "components": [
            {"type": "CameraManager", "ActiveCamera": "Camera"},
            {"type": "PopUpManager", "container": "Canvas/PopUps"},
            {"type": "EffectsManager", "textPopUpOptions": {"defaultTemplate": "templates/Text.json:TextPopUp"}}]},
          {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1080, 1920]}], "children": [
            {"name": "PopUps", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})");
        // The screen equals the canvas's reference resolution, so the scale is 1080 / 1080 = 1 and
        // an anchored offset of 120 is 120 pixels.
        Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
        library.LoadScene("scenes/Texts.json");
        test.Frames(1);
    }

    // Runs after each test, so an error logged while loading or showing fails a test whose own
    // checks passed.
    void TearDown() override { EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u); }

    // The one pop-up the call made.
    const TextPopUp& Shown(const std::function<void(EffectsManager&)>& show) {
        Engine::Transform& container = PopUpManager::Instance()->Container()->GetTransform();
        // Counted relative to what is already there, because the screen test shows several pop-ups
        // in one world.
        const std::size_t before = container.ChildCount();
        show(*EffectsManager::Instance().Get());
        EXPECT_EQ(container.ChildCount(), before + 1);
        // The new pop-up is taken to be the last child. The reference points into the scene, so
        // read it before running frames that might end the pop-up.
        return *container.GetChild(container.ChildCount() - 1).GetSceneObject().GetComponent<TextPopUp>().Get();
    }

    // Members are built in this order, and library needs both the folder's path and the world.
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

struct ScreenCase {
    const char* Name;
    std::function<void(EffectsManager&)> Show;
    Vector2 AnchoredPosition;
    // Empty when the call passes no colour; the text is then expected to be white.
    std::optional<Color> Tint;
};

TEST_F(EffectsManagerTextTest, EachScreenOverloadPlacesTheTextAndTintsItOnlyWhenGivenAColour) {
    const Color green = Color::Green();
    const ScreenCase cases[] = {
        {"text", [](EffectsManager& e) { e.ShowTextScreenSpace("Hi"); }, {0, 0}, std::nullopt},
        {"colour", [&](EffectsManager& e) { e.ShowTextScreenSpace("Hi", green); }, {0, 0}, green},
        {"position",
         [](EffectsManager& e) {
             e.ShowTextScreenSpace("Hi", Vector2{120, -40});
         },
         {120, -40},
         std::nullopt},
        {"colour and position",
         [&](EffectsManager& e) {
             e.ShowTextScreenSpace("Hi", green, Vector2{5, 6});
         },
         {5, 6},
         green},
    };
    for (const ScreenCase& c : cases) {
        const TextPopUp& popUp = Shown(c.Show);
        EXPECT_EQ(popUp.TextField()->GetText(), "Hi") << c.Name;
        EXPECT_EQ(popUp.GetComponent<Engine::RectTransform>()->AnchoredPosition(), c.AnchoredPosition) << c.Name;
        // Alpha is replaced by 1 before comparing, so a pop-up partway through its fade still
        // matches its tint.
        const Color tint = popUp.TextField()->GetColor();
        const Color expected = c.Tint.value_or(Color::White());
        EXPECT_EQ((Color{tint.r, tint.g, tint.b, 1}), expected) << c.Name << ": the fade changes only the alpha";
    }
}

TEST_F(EffectsManagerTextTest, AWorldTextIsTintedAndSitsOverItsPointOnTheScreen) {
    const Engine::Vector3 point{1, 0.5f, 10};
    const TextPopUp& popUp = Shown([&](EffectsManager& e) { e.ShowTextWorldSpace("+10", point, Color::Red()); });
    EXPECT_EQ(popUp.TextField()->GetText(), "+10");
    EXPECT_EQ(popUp.TextField()->GetColor().r, 1.0f);
    EXPECT_EQ(popUp.TextField()->GetColor().g, 0.0f);
    const Engine::Vector3 seen = CameraManager::Instance()->ActiveCamera->WorldToScreenPoint(point, 1080, 1920);
    // The middle is x = 540, so a point wrongly used as a screen offset would land at 541.
    // Demanding more than 600 makes sure the comparison below can tell the two apart.
    ASSERT_GT(seen.x, 600) << "off the middle, where a screen text at (1, 0.5) would sit";
    const Engine::Rect rect =
        *Engine::UiSystem::Of(test.World()).ScreenRect(*popUp.GetComponent<Engine::RectTransform>());
    // The rectangle is given by a corner and a size, so half the size is added to reach the
    // centre, which must match to half a pixel.
    EXPECT_NEAR(rect.x + rect.width / 2, seen.x, 0.5f);
    EXPECT_NEAR(rect.y + rect.height / 2, seen.y, 0.5f);
}

}  // namespace
