/*
 * Checks how a fitter sizes the rectangle of its own object from the text or image beside it.
 * Choosing a fit mode or enabling the fitter shows at once, and a change of the text waits for the
 * next frame's layout. A size written by other code is corrected straight away through the
 * dimension callback.
 */
#include "UiFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace UiTesting {

namespace {

using Engine::ContentSizeFitter;
using Engine::Vector2;
using FitMode = Engine::ContentSizeFitter::FitMode;

// Counts the dimension changes it hears.
class CountingFitter : public ContentSizeFitter {
public:
    int Heard = 0;

protected:
    // The base call does the refitting, so it must stay. The resize it makes calls back into this
    // method and is counted too.
    void OnRectTransformDimensionsChange() override {
        ++Heard;
        ContentSizeFitter::OnRectTransformDimensionsChange();
    }
};

class ContentSizeFitterTest : public UiFixture {
protected:
    ContentSizeFitterTest()
        : text(ElementWith<Engine::Text>("Label", canvasObject, {0, 0, 100, 100})),
          rect(*text.GetComponent<Engine::RectTransform>().Get()) {
        text.SetFontSize(40);
        text.SetText("Best: 12");
    }
    CountingFitter& AddFitter(FitMode horizontal, FitMode vertical) {
        CountingFitter& fitter = *text.GetSceneObject().AddComponent<CountingFitter>().Get();
        fitter.SetHorizontalFit(horizontal);
        fitter.SetVerticalFit(vertical);
        return fitter;
    }

    // Must be declared before rect, whose initialiser reads it; members are initialised in
    // declaration order.
    Engine::Text& text;
    Engine::RectTransform& rect;
};

TEST_F(ContentSizeFitterTest, FitsThePreferredSizeOnceEnabledWidthFirst) {
    AddFitter(FitMode::PreferredSize, FitMode::PreferredSize);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, text.PreferredWidth());
    EXPECT_GT(rect.SizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, text.PreferredHeight());
    // The text is wider than the 100 units it starts with, so a height of exactly one line shows
    // that the width was fitted before the height was measured.
    EXPECT_NEAR(rect.SizeDelta().y, Ui().DefaultFont().Ascent(40) + Ui().DefaultFont().Descent(40), 1e-3f)
        << "one line at its own width";
}

TEST_F(ContentSizeFitterTest, LeavesAnUnconstrainedAxisAloneAndGivesAMinimumOfNothing) {
    AddFitter(FitMode::Unconstrained, FitMode::MinSize);
    EXPECT_EQ(rect.SizeDelta(), Vector2(100, 0));
}

TEST_F(ContentSizeFitterTest, FollowsTheContentOnceAFrameWhileEnabled) {
    CountingFitter& fitter = AddFitter(FitMode::PreferredSize, FitMode::Unconstrained);
    const float shortWidth = rect.SizeDelta().x;
    text.SetText("Best: 1200");
    EXPECT_EQ(rect.SizeDelta().x, shortWidth) << "not before the frame's layout";
    test.Frames(1);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, text.PreferredWidth());
    EXPECT_GT(rect.SizeDelta().x, shortWidth);

    fitter.SetEnabled(false);
    // Shorter than the text before, so a fitter that still worked would shrink the rectangle.
    text.SetText("1");
    test.Frames(1);
    EXPECT_GT(rect.SizeDelta().x, text.PreferredWidth()) << "a disabled fitter leaves the rectangle";
    fitter.SetEnabled(true);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, text.PreferredWidth()) << "enabling fits";
}

TEST_F(ContentSizeFitterTest, HearsEveryChangeOfItsDimensionsAndRefitsOthersChanges) {
    CountingFitter& fitter = AddFitter(FitMode::PreferredSize, FitMode::Unconstrained);
    const float fitted = rect.SizeDelta().x;
    // Adding the fitter has already resized the rectangle, so the count starts afresh here.
    fitter.Heard = 0;
    rect.SetSizeDelta({500, 80});
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, fitted) << "the fitted axis is the fitter's";
    EXPECT_EQ(rect.SizeDelta().y, 80.0f);
    // The nested resize does not go on for ever: once the width is the preferred one, writing it
    // again changes nothing and raises no further callback.
    EXPECT_EQ(fitter.Heard, 2) << "the change, then its own resize";
    fitter.Heard = 0;
    rect.SetAnchoredPosition({40, 40});
    rect.SetSizeDelta(rect.SizeDelta());
    EXPECT_EQ(fitter.Heard, 0) << "moving or writing the same size changes no dimension";
}

TEST_F(ContentSizeFitterTest, FitsUnderStretchedAnchorsThroughTheSizeDelta) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    AddFitter(FitMode::PreferredSize, FitMode::Unconstrained);
    // With anchors spread over the parent's width, the size delta is only the difference from that
    // width, so the test compares the resulting width instead. The canvas scale is 1 here, which
    // makes screen pixels equal canvas units.
    EXPECT_FLOAT_EQ(ScreenRectOf(rect).width, text.PreferredWidth());
}

TEST_F(ContentSizeFitterTest, SizesAnImageToItsSprite) {
    Engine::Texture2D texture(64, 32, false);
    Engine::Sprite sprite(Engine::Ref<Engine::Texture2D>(texture), {}, {0.5f, 0.5f}, 50.0f);
    Engine::Image& image = ElementWith<Engine::Image>("Picture", canvasObject, {0, 0, 10, 10});
    image.SetSprite(Engine::Ref<Engine::Sprite>(sprite));
    ContentSizeFitter& fitter = *image.GetSceneObject().AddComponent<ContentSizeFitter>().Get();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    // 64 x 32 pixels at 50 per unit are 1.28 x 0.64 units, and 100 canvas units to each of those
    // give 128 x 64.
    EXPECT_EQ(image.GetComponent<Engine::RectTransform>()->SizeDelta(), Vector2(128, 64))
        << "50 sprite pixels per unit: two canvas units per pixel";
}

}  // namespace

}  // namespace UiTesting
