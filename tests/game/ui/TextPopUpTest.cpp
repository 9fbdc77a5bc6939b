/*
 * Drives pop-up texts through their whole life in stepped time and checks what a player would see.
 * A test loads the scene with a fragment of JSON settings, shows a pop-up, advances the clock with
 * Seconds and then reads the text's alpha, the anchored height and the scale. Load has to come
 * before Show, since the settings it takes decide how the pop-up moves, scales and fades. Removal
 * is checked through PopUpsAlive, because the reference to a pop-up must not be read once its
 * lifetime is over.
 */
#include "PopUpFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace GameUiTesting {

namespace {

float Opacity(const TextPopUp& popUp) { return popUp.TextField()->GetColor().a; }
float AnchoredY(const TextPopUp& popUp) { return popUp.GetComponent<Engine::RectTransform>()->AnchoredPosition().y; }
// Reads x alone to stand for the scale; the linear scale test compares the three axes once at its
// end.
float ScaleX(const TextPopUp& popUp) { return popUp.GetTransform().LocalScale().x; }

using TextPopUpTest = PopUpFixture;

// With the settings' values at construction: up 500 over 2 s, a punch that is over after 1 s,
// a fade over 2.25 s and removal 2.5 s after Show.
TEST_F(TextPopUpTest, WithItsDefaultSettingsAPopUpRisesPunchesFadesAndGoesAfterTwoAndAHalfSeconds) {
    Load();
    TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    EXPECT_EQ(popUp.TextField()->GetText(), "Nice shot!");
    EXPECT_FLOAT_EQ(Opacity(popUp), 1.0f);

    // The largest of five samples, at 0.1 s to 0.5 s, is kept because a punch swings around the
    // starting scale and a single sample could fall close to 1.
    float largestSwing = 0.0f;
    for (int frame = 0; frame < 5; ++frame) {
        Seconds(STEP);
        largestSwing = std::max(largestSwing, std::abs(ScaleX(popUp) - 1.0f));
    }
    EXPECT_GT(largestSwing, 0.02f) << "the punch swings the scale during its first second";
    EXPECT_LE(largestSwing, 0.1f + 1e-4f) << "by at most its factor";
    // At 0.5 s both the 2 s rise and the 2.25 s fade are under way, so height and alpha must lie
    // strictly between their ends.
    EXPECT_GT(AnchoredY(popUp), 0.0f);
    EXPECT_LT(AnchoredY(popUp), 500.0f);
    EXPECT_LT(Opacity(popUp), 1.0f);
    EXPECT_GT(Opacity(popUp), 0.0f);

    Seconds(0.6f);  // 1.1 s
    EXPECT_FLOAT_EQ(ScaleX(popUp), 1.0f) << "the punch is back at the starting scale";

    // 2.1 s lies after the end of the rise at 2 s and before the end of the fade at 2.25 s, which
    // shows that the two run on separate durations.
    Seconds(1.0f);  // 2.1 s
    EXPECT_FLOAT_EQ(AnchoredY(popUp), 500.0f);
    EXPECT_GT(Opacity(popUp), 0.0f) << "the fade lasts 2.25 s";

    // Between the end of the fade at 2.25 s and the removal at 2.5 s the pop-up is invisible but
    // still exists, so popUp may still be read here.
    Seconds(0.3f);  // 2.4 s
    EXPECT_FLOAT_EQ(Opacity(popUp), 0.0f);
    EXPECT_EQ(PopUpsAlive(), 1);
    Seconds(0.1f);  // 2.5 s
    EXPECT_EQ(PopUpsAlive(), 0);
}

// The middle of the 1080 x 1920 screen is (540, 960), so the offset (30, -40) puts the centre at
// (570, 920). Rise and scaling are switched off because either could disturb the measured centre
// during the frame that is run.
TEST_F(TextPopUpTest, AScreenPopUpAtTheOriginSitsOnTheContainersAnchorPointMovedByTheLocalOffset) {
    Load(R"("_localOffset": [30, -40, 0], "applyMoveUp": false, "scaleType": "None")");
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    test.Frames(1, STEP);
    const Engine::Vector2 centre = ScreenCentre(popUp);
    EXPECT_NEAR(centre.x, 540 + 30, 0.01f);
    EXPECT_NEAR(centre.y, 960 - 40, 0.01f);
}

TEST_F(TextPopUpTest, AWorldPopUpSitsOverThePointSeenThroughTheActiveCameraEvenBehindIt) {
    Load(R"("applyMoveUp": false, "scaleType": "None")");
    const TextPopUp& ahead = Show(PopUpSpace::World, {0, 0, 10});
    EXPECT_NEAR(ScreenCentre(ahead).x, 540, 0.01f);
    EXPECT_NEAR(ScreenCentre(ahead).y, 960, 0.01f);

    // A point right of and above the view axis. The expected place comes from the camera's own
    // projection, and the two comparisons with the screen's middle further down make sure that
    // this projection really moved off centre.
    const Engine::Vector3 point{1, 2, 10};
    const Engine::Camera& camera = *test.World().FindObjectOfType<Engine::Camera>().Get();
    const Engine::Vector3 expected = camera.WorldToScreenPoint(point, 1080, 1920);
    const TextPopUp& aside = Show(PopUpSpace::World, point);
    EXPECT_NEAR(ScreenCentre(aside).x, expected.x, 0.01f);
    EXPECT_NEAR(ScreenCentre(aside).y, expected.y, 0.01f);
    EXPECT_GT(expected.x, 540);
    EXPECT_GT(expected.y, 960);

    const Engine::Vector3 behind{1, 2, -10};
    const Engine::Vector3 projected = camera.WorldToScreenPoint(behind, 1080, 1920);
    // A negative z confirms that the point is behind the camera; without this the rest would not
    // test that case. The pop-up is still expected at the projected x and y.
    ASSERT_LT(projected.z, 0);
    const TextPopUp& back = Show(PopUpSpace::World, behind);
    EXPECT_NEAR(ScreenCentre(back).x, projected.x, 0.01f);
    EXPECT_NEAR(ScreenCentre(back).y, projected.y, 0.01f);
}

TEST_F(TextPopUpTest, ALinearScaleEndsAtItsFactorAndStaysThereUntilRemoval) {
    Load(R"("scaleType": "Linear", "LinearScaleFactor": 1.5, "ScaleDuration": 1)");
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    Seconds(0.5f);
    EXPECT_GT(ScaleX(popUp), 1.0f);
    EXPECT_LT(ScaleX(popUp), 1.5f);
    // Nineteen steps of 0.1 s follow the first 0.5 s. Frame 4 is at 0.6 + 4 * 0.1 = 1.0 s, where
    // ScaleDuration ends, so the factor is checked from there up to frame 18 at 2.4 s, one step
    // before removal.
    for (int frame = 0; frame < 19; ++frame) {  // 0.6 s to 2.4 s
        Seconds(STEP);
        if (frame >= 4) EXPECT_FLOAT_EQ(ScaleX(popUp), 1.5f) << "at " << 0.6f + frame * STEP << " s";
    }
    EXPECT_EQ(popUp.GetTransform().LocalScale(), (Engine::Vector3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TextPopUpTest, WithoutFadeTheTextStaysOpaqueUntilRemoval) {
    Load(R"("applyFade": false)");
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    // 24 steps reach 2.4 s; the step after the loop reaches the default lifetime of 2.5 s and
    // removes the pop-up.
    for (int frame = 0; frame < 24; ++frame) {
        Seconds(STEP);
        ASSERT_FLOAT_EQ(Opacity(popUp), 1.0f) << "at " << (frame + 1) * STEP << " s";
    }
    Seconds(STEP);
    EXPECT_EQ(PopUpsAlive(), 0);
}

TEST_F(TextPopUpTest, ALifetimeShorterThanTheAnimationsRemovesThePopUpMidway) {
    Load(R"("DestroyAfterSeconds": 0.5)");
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    Seconds(0.4f);
    // After 0.4 s an even fade over 2.25 s would be near 0.82 and an even rise over 2 s near 100
    // of 500. The loose bounds only establish that both are far from done when removal comes at
    // 0.5 s.
    EXPECT_GT(Opacity(popUp), 0.5f);
    EXPECT_LT(AnchoredY(popUp), 250.0f);
    Seconds(0.1f);
    EXPECT_EQ(PopUpsAlive(), 0);
    Seconds(3.0f);  // the tweens and the fade of the removed pop-up end quietly
}

TEST_F(TextPopUpTest, AFadeOfNoDurationMakesTheTextTransparentAtOnce) {
    Load(R"("FadeDuration": 0)");
    // No time passes between Show and the check, so showing the pop-up must itself apply the
    // zero-length fade.
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    EXPECT_FLOAT_EQ(Opacity(popUp), 0.0f);
}

TEST_F(TextPopUpTest, TheFadeReadsTheHandedOverCurveFromOneDownTowardsZero) {
    Load(R"("FadeDuration": 1, "DestroyAfterSeconds": 3)");
    std::vector<float> asked;
    // The curve is set before Show because the fade asks it for its first value, at 1, while the
    // pop-up is being shown. It jumps from 0.25 to 1 above 0.5, so the alpha tells which side of
    // the middle was asked for.
    Manager().SetFadeOutCurve([&asked](float t) {
        asked.push_back(t);
        return t > 0.5f ? 1.0f : 0.25f;
    });
    const TextPopUp& popUp = Show(PopUpSpace::Screen, {0, 0, 0});
    ASSERT_FALSE(asked.empty());
    EXPECT_FLOAT_EQ(asked.front(), 1.0f);
    EXPECT_FLOAT_EQ(Opacity(popUp), 1.0f);
    // At 0.6 s of a 1 s fade the curve is asked at about 1 - 0.6 = 0.4, which gives 0.25.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Opacity(popUp), 0.25f);
    // At 1.1 s the fade is over. This curve has no zero to return, so the final alpha of 0 must
    // come from the fade itself, and the loop below confirms that the curve was not asked at 0.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Opacity(popUp), 0.0f);
    for (float t : asked) EXPECT_GT(t, 0.0f);
}

TEST_F(TextPopUpTest, AColourIsSetBeforeTheTextShowsAndTheFadeKeepsItsHue) {
    Load();
    Manager().PopUp(PopUpSpace::Screen, "+10", {0, 0, 0}, Template(), Engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
    // PopUp is called directly to pass a colour, so the clone is fetched from the container; child
    // 0 is the right one because a single pop-up has been shown.
    const TextPopUp& popUp =
        *Manager().Container()->GetTransform().GetChild(0).GetSceneObject().GetComponent<TextPopUp>().Get();
    Seconds(1.0f);
    const Engine::Color colour = popUp.TextField()->GetColor();
    EXPECT_EQ(popUp.TextField()->GetText(), "+10");
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_LT(colour.a, 1.0f);
}

TEST_F(TextPopUpTest, PopUpsAreClonesUnderTheContainerAndTheTemplateStaysUntouched) {
    Load();
    Show(PopUpSpace::Screen, {100, 0, 0}, "one");
    Show(PopUpSpace::Screen, {-100, 0, 0}, "two");
    // No time is stepped, so both clones are still alive when counted. The template must keep
    // position zero and scale one although its clones were placed at x = 100 and x = -100.
    EXPECT_EQ(PopUpsAlive(), 2);
    EXPECT_EQ(Template().GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(Template().GetTransform().LocalScale(), Engine::Vector3::One());
}

}  // namespace

}  // namespace GameUiTesting
