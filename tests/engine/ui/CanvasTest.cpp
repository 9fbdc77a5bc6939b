/*
 * Checks how a canvas turns a screen size into a scale factor and a size in canvas units, and how
 * rectangles nested below it map to screen pixels. The scale tests set fields on the fixture's
 * canvas and pass it a screen of their own choosing. The rectangle tests set the UI system's
 * screen size first, then read pixel rectangles back through the chain of parents, with y growing
 * upwards. Expected values are worked out by hand from the reference resolution.
 */
#include "UiFixture.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace UiTesting {

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

struct ScaleCase {
    std::string Name;
    Vector2 Screen;
    float Match;
    float Expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name in failure
// messages instead of raw bytes, so it must stay in the namespace of ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.Name; }

class CanvasTest : public UiFixture {};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// Against the project's 1080 x 1920 reference.
TEST_P(CanvasScaleTest, ScalesWithTheScreen) {
    const ScaleCase& c = GetParam();
    canvas.MatchWidthOrHeight = c.Match;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.Screen), c.Expected);
    EXPECT_FLOAT_EQ(canvas.CanvasSize(c.Screen).x, c.Screen.x / c.Expected);
}

// On the square screen the width ratio is 1 and the height ratio is 1080 / 1920 = 0.5625. Halfway
// between them is their geometric mean, sqrt(1 * 0.5625) = 0.75, where a plain average would give
// 0.78125. A match of 3 acts like 1. At double the reference both ratios are 2, so the match value
// makes no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"HalfTheReference", {540, 960}, 0.0f, 0.5f},
                                           ScaleCase{"SquareMatchingWidth", {1080, 1080}, 0.0f, 1.0f},
                                           ScaleCase{"SquareMatchingHeight", {1080, 1080}, 1.0f, 0.5625f},
                                           ScaleCase{"SquareHalfway", {1080, 1080}, 0.5f, 0.75f},
                                           ScaleCase{"MatchBeyondOneIsHeight", {1080, 1080}, 3.0f, 0.5625f},
                                           ScaleCase{"DoubleTheReference", {2160, 3840}, 0.3f, 2.0f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& test) { return test.param.Name; });

TEST_F(CanvasTest, ExpandFitsTheWholeReferenceOnEveryScreenShape) {
    canvas.ScreenMatchMode = Engine::Canvas::ScaleMode::Expand;
    canvas.MatchWidthOrHeight = 0.3f;  // not used by Expand
    struct Case {
        Vector2 Screen;
        float Expected;
    };
    // Expand takes the smaller of the two ratios. For 450 x 1050 these are 450 / 1080 = 0.417 and
    // 1050 / 1920 = 0.547, so width decides; for 960 x 540 they are 0.889 and 0.281, so height
    // decides.
    for (const Case& c :
         {Case{{540, 960}, 0.5f}, Case{{960, 540}, 540.0f / 1920.0f}, Case{{1000, 1000}, 1000.0f / 1920.0f},
          Case{{450, 1050}, 450.0f / 1080.0f}, Case{{3840, 2160}, 2160.0f / 1920.0f}}) {
        SCOPED_TRACE(c.Screen.ToString());
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.Screen), c.Expected);
        const Vector2 size = canvas.CanvasSize(c.Screen);
        // The canvas may be larger than the reference on one axis but not smaller on either. The
        // factor just below one absorbs float rounding on the axis that fits exactly.
        EXPECT_GE(size.x, 1080.0f * 0.9999f);
        EXPECT_GE(size.y, 1920.0f * 0.9999f);
    }
}

TEST_F(CanvasTest, ACanvasTakesTheProjectsReferenceResolutionUnlessItHasItsOwn) {
    Engine::ProjectSettings project;
    project.UiReferenceResolution = {720, 1280};
    World().SetProject(project);
    EXPECT_EQ(canvas.EffectiveReferenceResolution(), Vector2(720, 1280));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1440, 2560}), 2.0f);

    // From here the canvas's own value wins over the project's, so the same screen goes from 1440
    // / 720 = 2 to 1440 / 360 = 4.
    canvas.ReferenceResolution = {360, 640};
    EXPECT_EQ(canvas.EffectiveReferenceResolution(), Vector2(360, 640));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1440, 2560}), 4.0f);
}

TEST_F(CanvasTest, AScreenWithoutAreaIsRefused) {
    // A zero side, a negative side and a negative reference side are each refused with an
    // exception, so no zero or negative scale comes back.
    EXPECT_THROW(canvas.ScaleFactor({0, 960}), std::invalid_argument);
    EXPECT_THROW(Ui().SetScreenSize({540, -1}), std::invalid_argument);
    canvas.ReferenceResolution = {-1080, 1920};
    EXPECT_THROW(canvas.ScaleFactor({540, 960}), std::invalid_argument);
}

TEST_F(CanvasTest, TheScreenIsTheProjectsWindowUntilThePlatformSetsIt) {
    Testing::TestWorld other;
    Engine::ProjectSettings project;
    project.WindowWidth = 320;
    project.WindowHeight = 480;
    other.World().SetProject(project);
    EXPECT_EQ(Engine::UiSystem::Of(other.World()).ScreenSize(), Vector2(320, 480));
    // The fixture's own world keeps its screen, because the size belongs to each world's UI system
    // and is not shared between worlds.
    EXPECT_EQ(Ui().ScreenSize(), Vector2(1080, 1920));
}

class ScreenRectTest : public UiFixture {
protected:
    // On a 540 x 960 screen (half scale): a bar across the top of the canvas, 20 units in
    // from each side, 200 tall and 10 below the top edge, with a centred 100-unit icon.
    ScreenRectTest() : bar(Element("Bar", canvasObject, {})) {
        Ui().SetScreenSize({540, 960});
        RectTransform& rect = *bar.GetComponent<RectTransform>().Get();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        // The size delta is added to the span between the anchors: 1080 - 40 = 1040 units wide.
        // The vertical anchors coincide, so 200 is the whole height.
        rect.SetSizeDelta({-40, 200});
        rect.SetAnchoredPosition({0, -10});
    }
    RectTransform& Icon(Engine::SceneObject& parent) {
        Engine::SceneObject& object = *World().CreateObject("Icon", &parent.GetTransform()).Get();
        RectTransform& icon = *object.AddComponent<RectTransform>().Get();
        icon.SetSizeDelta({100, 100});
        return icon;
    }
    Engine::SceneObject& bar;
};

TEST_F(ScreenRectTest, FollowsTheChainOfRectanglesDownFromTheCanvas) {
    EXPECT_EQ(ScreenRectOf(canvas), Rect(0, 0, 540, 960)) << "the canvas covers the screen";
    // In canvas units the bar runs from x = 20 and has its top at 1920 - 10 = 1910, so its bottom
    // is at 1710. Halved, that gives 10, 855, 520 and 100.
    EXPECT_EQ(ScreenRectOf(*bar.GetComponent<RectTransform>()), Rect(10, 855, 520, 100));
    RectTransform& icon = Icon(bar);
    EXPECT_EQ(ScreenRectOf(icon), Rect(245, 880, 50, 50));
}

TEST_F(ScreenRectTest, ScalesAboutThePivotAndPassesThroughObjectsWithoutARectangle) {
    Engine::SceneObject& group = *World().CreateObject("Group", &bar.GetTransform()).Get();
    RectTransform& icon = Icon(group);
    EXPECT_EQ(ScreenRectOf(icon), Rect(245, 880, 50, 50)) << "a plain object shares its parent's rectangle";
    icon.GetTransform().SetLocalScale({2, 2, 1});
    // Doubling about the centre at 270, 905 moves each edge 25 pixels further out, from 245 to 220
    // and from 880 to 855.
    EXPECT_EQ(ScreenRectOf(icon), Rect(220, 855, 100, 100));
    icon.GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(ScreenRectOf(icon), Rect(245, 880, 50, 50)) << "a mirrored rectangle keeps its place";
}

TEST_F(ScreenRectTest, AnObjectOutsideEveryCanvasHasNoScreenRectangle) {
    Engine::SceneObject& loose = *World().CreateObject("Loose").Get();
    EXPECT_FALSE(Ui().ScreenRect(*loose.AddComponent<RectTransform>()));
}

}  // namespace

}  // namespace UiTesting
