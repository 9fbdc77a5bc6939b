/*
 * Loads a small interface from JSON and checks that its fields, references and bound events
 * survive both loading and copying. The fixture writes the template into a temporary folder, and
 * the tests load it through a content library rooted there. One field-by-field check serves the
 * template and an instance of it alike. The last test then runs an instance: a click closes one
 * panel, the end of that closing opens another, and a slider drives an image.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Engine::Color;
using Engine::PanelState;
using Engine::Ref;
using Engine::SceneObject;

// A canvas with a panel, its close button and title, a second panel and a slider that
// drives an image fill, each wired to the next through bound events.
class UiContentTest : public ::testing::Test {
protected:
    // The folder must exist before the stream opens, since a file stream creates no directories.
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test can load it. The fill amount 1.5 and the slider value 1.4 lie out of range on
    // purpose, to show clamping on load. Targets in the text are paths that start at the root's
    // name, and some add a component type after a colon.
    UiContentTest() : library(test.World(), folder.Path()) {
        std::filesystem::create_directories(folder.Path() / "templates");
        std::ofstream(folder.Path() / "templates/Hud.json") << R"({"name": "Hud",
          "components": [{"type": "Canvas", "ReferenceResolution": [720, 1280], "MatchWidthOrHeight": 1,
                          "SortingOrder": 3}],
          "children": [
            {"name": "Window", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Panel", "StartOpened": true, "AnimationDuration": 0.25, "Draggable": true,
                "OnClosed": [{"target": "Hud/Other", "method": "Open"}]}],
             "children": [
               {"name": "Close", "components": [
                  {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                   "sizeDelta": [100, 100]},
                  {"type": "Image", "color": "#FF0000", "Type": "Filled", "FillMethod": "Radial360", "FillOrigin": 2,
                   "FillClockwise": false, "fillAmount": 1.5},
                  {"type": "Button", "TargetGraphic": "Hud/Window/Close:Image", "PressedColor": [0.5, 0.5, 0.5, 1],
                   "OnClick": [{"target": "Hud/Window", "method": "Close"}]}]},
               {"name": "Title", "components": [
                  {"type": "Text", "text": "Level 7", "FontSize": 48, "Alignment": "MiddleCenter", "BestFit": true,
                   "BestFitMinSize": 12, "BestFitMaxSize": 60, "OutlineColor": [10, 20, 30, 255], "OutlineWidth": 2, "LineSpacing": 1.5,
                   "color": [1, 1, 1, 0.5]},
                  {"type": "ContentSizeFitter", "HorizontalFit": "PreferredSize", "VerticalFit": "MinSize"}]}]},
            {"name": "Other", "components": [{"type": "Panel"}]},
            {"name": "Progress", "components": [
               {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1.4,
                "FillRect": "Hud/Progress/Fill:RectTransform",
                "OnValueChanged": [{"target": "Hud/Progress/Fill", "method": "SetFillAmount"}]}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
          ]})";
    }

    // Finds a component by a path that starts below the root, so "Window/Close" here is
    // "Hud/Window/Close" in the JSON. The results are dereferenced unchecked: both the object and
    // the component have to exist.
    template <class T>
    static T& Part(const SceneObject& root, const char* path) {
        return *root.GetTransform().Find(path)->GetSceneObject().GetComponent<T>().Get();
    }

    // The fields written in Hud.json, on the template or on a copy.
    static void ExpectHud(const SceneObject& hud) {
        const auto& canvas = *hud.GetComponent<Engine::Canvas>().Get();
        EXPECT_EQ(canvas.ReferenceResolution, Engine::Vector2(720, 1280));
        EXPECT_EQ(canvas.MatchWidthOrHeight, 1.0f);
        EXPECT_EQ(canvas.SortingOrder, 3);

        const auto& window = Part<Engine::Panel>(hud, "Window");
        EXPECT_TRUE(window.StartOpened);
        EXPECT_EQ(window.AnimationDuration, 0.25f);
        EXPECT_TRUE(window.Draggable);
        // A failed ASSERT leaves this function, which protects the index below from an empty list.
        ASSERT_EQ(window.OnClosed.PersistentCalls().size(), 1u);
        const Ref<Engine::Object> other(Part<Engine::Panel>(hud, "Other"));
        EXPECT_TRUE(window.OnClosed.PersistentCalls()[0].Target == other);

        auto& close = Part<Engine::Image>(hud, "Window/Close");
        EXPECT_EQ(close.GetColor(), Color::Red());
        EXPECT_EQ(close.Type(), Engine::Image::Kind::Filled);
        EXPECT_EQ(close.FillMethod(), Engine::Image::Fill::Radial360);
        EXPECT_EQ(close.FillOrigin(), 2);
        EXPECT_FALSE(close.FillClockwise());
        EXPECT_EQ(close.FillAmount(), 1.0f) << "clamped as it loads";
        EXPECT_FALSE(close.GetSprite()) << "a plain rectangle";

        const auto& button = Part<Engine::Button>(hud, "Window/Close");
        EXPECT_TRUE(button.TargetGraphic == Ref<Engine::Graphic>(close)) << "the copy's own image";
        EXPECT_EQ(button.PressedColor, Color(0.5f, 0.5f, 0.5f, 1));
        // Unlike the index operator, at() throws when the list is empty, and GoogleTest reports
        // that as a failure.
        EXPECT_EQ(button.OnClick.PersistentCalls().at(0).Method, "Close");

        const auto& title = Part<Engine::Text>(hud, "Window/Title");
        EXPECT_EQ(title.GetText(), "Level 7");
        EXPECT_EQ(title.FontSize(), 48);
        EXPECT_EQ(title.Alignment(), Engine::Text::Anchor::MiddleCenter);
        EXPECT_TRUE(title.BestFit());
        EXPECT_EQ(title.BestFitMinSize(), 12);
        EXPECT_EQ(title.BestFitMaxSize(), 60);
        EXPECT_EQ(title.OutlineColor(), Engine::Color32(10, 20, 30, 255));
        EXPECT_EQ(title.OutlineWidth(), 2.0f);
        EXPECT_EQ(title.LineSpacing(), 1.5f);
        EXPECT_EQ(title.GetColor(), Color(1, 1, 1, 0.5f));
        const auto& fitter = Part<Engine::ContentSizeFitter>(hud, "Window/Title");
        EXPECT_EQ(fitter.HorizontalFit(), Engine::ContentSizeFitter::FitMode::PreferredSize);
        EXPECT_EQ(fitter.VerticalFit(), Engine::ContentSizeFitter::FitMode::MinSize);

        const auto& slider = Part<Engine::Slider>(hud, "Progress");
        EXPECT_EQ(slider.Value(), 1.0f) << "clamped as it loads";
        EXPECT_TRUE(slider.FillRect == Ref<Engine::RectTransform>(Part<Engine::RectTransform>(hud, "Progress/Fill")));
    }

    // The library is built from the folder's path and the world, so both are declared before it.
    // Members are destroyed in reverse, so the library goes first and the folder last.
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

TEST_F(UiContentTest, EveryComponentLoadsItsFields) { ExpectHud(*library.LoadTemplate("templates/Hud.json")); }

// Besides the fields, this covers the remapping of references: the close button's graphic, the
// target of the window's event and the slider's fill must belong to the new instance.
TEST_F(UiContentTest, ACopyKeepsEveryFieldWithReferencesIntoItself) {
    ExpectHud(*test.World().Instantiate(*library.LoadTemplate("templates/Hud.json")));
}

TEST_F(UiContentTest, BoundEventsDriveTheLoadedInterface) {
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    // The screen has the canvas's reference size, so one canvas unit is one pixel and pointer
    // positions can be read straight from the layout.
    ui.SetScreenSize({720, 1280});
    Ref<SceneObject> hud = test.World().Instantiate(*library.LoadTemplate("templates/Hud.json"));
    auto& window = Part<Engine::Panel>(*hud, "Window");
    auto& other = Part<Engine::Panel>(*hud, "Other");
    EXPECT_EQ(window.State(), PanelState::Opening);
    EXPECT_EQ(Part<Engine::RectTransform>(*hud, "Progress/Fill").AnchorMax().x, 1.0f) << "the fill shows the value";
    // The window starts opened but still plays its animation of 0.25 seconds. One frame of that
    // length finishes it.
    test.Frames(1, 0.25f);
    EXPECT_EQ(window.State(), PanelState::Opened);

    // The button is 100 by 100 with anchors and pivot in the top right corner, so it covers 620 to
    // 720 across and 1180 to 1280 upwards. The press and the release both fall inside, which makes
    // a click and calls Close on the window.
    ui.Events().PointerDown({700, 1250});  // the close button, in the top right corner
    ui.Events().PointerUp({700, 1250});
    EXPECT_EQ(window.State(), PanelState::Closing);
    // The other panel is still closed at this point: OnClosed is raised when the closing animation
    // ends, not when it begins.
    EXPECT_EQ(other.State(), PanelState::Closed);
    test.Frames(1, 0.25f);
    EXPECT_EQ(window.State(), PanelState::Closed);
    EXPECT_EQ(other.State(), PanelState::Opened) << "the window's closing opened the other panel";

    // The new value travels as the argument of the bound call to SetFillAmount, so the image ends
    // up with the same 0.25.
    Part<Engine::Slider>(*hud, "Progress").SetValue(0.25f);
    EXPECT_EQ(Part<Engine::Image>(*hud, "Progress/Fill").FillAmount(), 0.25f);
}

}  // namespace
