/*
 * Checks what the interface renderer puts in its draw list: drawing order across canvases and
 * scenes, what is skipped, button tints, panel animation, and how many allocations drawing costs.
 * Most tests build elements under the fixture's canvas, draw, and read the vertices back, with an
 * image's red channel serving as its identity. The allocation tests first warm up the buffers and
 * glyphs they rely on, then count during repeated work. The last one uses a font alone, without a
 * canvas.
 */
#include "MeshProbe.h"
#include "UiFixture.h"
#include "support/AllocationCounter.h"

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <span>
#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Image;
using Engine::Rect;
using Engine::UiRenderer;

class UiDrawTest : public UiFixture {
protected:
    // An image whose red channel names it, for reading the drawing order back.
    Image& Marked(const char* name, Engine::SceneObject& parent, int mark, Rect rect = {0, 0, 10, 10}) {
        Image& image = ElementWith<Image>(name, parent, rect);
        // The mark has to fit a byte, 0 to 255, since a larger one would wrap and could match
        // another image. The default rectangle has an area, because a flat image draws nothing.
        image.SetColor(Color(Color32(static_cast<std::uint8_t>(mark), 0, 0, 255)));
        return image;
    }
    // The marks of the drawn quads, in drawing order.
    std::vector<int> DrawnMarks() {
        std::vector<int> marks;
        const auto& vertices = Draw().Vertices();
        // Steps by the six vertices of a quad and reads the first of each, so the scene must hold
        // plain images with one quad apiece for the list to match them one to one.
        for (std::size_t i = 0; i < vertices.size(); i += 6) marks.push_back(vertices[i].Color.r);
        return marks;
    }
};

TEST_F(UiDrawTest, DrawsCanvasesInOrderAndEachTreeParentsFirstSiblingsInOrder) {
    Image& first = Marked("First", canvasObject, 1);
    Marked("Child", first.GetSceneObject(), 2);
    Marked("Second", canvasObject, 3);
    Engine::SceneObject& overlay = *World().CreateObject("Overlay").Get();
    overlay.AddComponent<Engine::Canvas>()->SortingOrder = 5;
    Marked("OnTop", overlay, 4);
    Engine::SceneObject& later = *World().CreateObject("Later").Get();
    later.AddComponent<Engine::Canvas>();
    Marked("SameOrderLater", later, 6);

    // The tree gives 1, its child 2, then the sibling 3. "Later" was created after "Overlay" but
    // keeps the default order, so its 6 comes before the 4 on the canvas with order 5.
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{1, 2, 3, 6, 4}));
    ASSERT_EQ(drawn.Batches().size(), 1u) << "untextured quads share a batch";
}

TEST_F(UiDrawTest, CanvasesOfEqualOrderFollowTheScenesLoadOrderThenTheirRootOrder) {
    Marked("InFirst", canvasObject, 1);
    Engine::Scene& first = World().ActiveScene();
    Engine::Scene& second = World().CreateScene("Second");
    // New objects go into the active scene. Switching here and back again puts "LaterRoot" in the
    // first scene although it is created last, which separates scene order from creation order.
    World().SetActiveScene(second);
    Engine::SceneObject& secondCanvas = *World().CreateObject("SecondCanvas").Get();
    secondCanvas.AddComponent<Engine::Canvas>();
    Marked("InSecond", secondCanvas, 2);
    World().SetActiveScene(first);
    Engine::SceneObject& laterRoot = *World().CreateObject("LaterRoot").Get();
    laterRoot.AddComponent<Engine::Canvas>();
    Marked("InLaterRoot", laterRoot, 3);

    EXPECT_EQ(DrawnMarks(), (std::vector<int>{1, 3, 2})) << "the second scene loaded later";
    // Moves the canvas to the front of its own scene's roots; the second scene's mark stays last.
    laterRoot.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{3, 1, 2}));
}

TEST_F(UiDrawTest, SkipsInactiveObjectsWithTheirChildrenDisabledGraphicsAndDisabledCanvases) {
    Image& hidden = Marked("Hidden", canvasObject, 1);
    Marked("UnderHidden", hidden.GetSceneObject(), 2);
    hidden.GetSceneObject().SetActive(false);
    Image& off = Marked("Off", canvasObject, 3);
    Marked("UnderOff", off.GetSceneObject(), 4);
    // Disables just the image component while its object stays active, which is why mark 4 below
    // it is still drawn, unlike mark 2 under the deactivated object.
    off.SetEnabled(false);
    Marked("Shown", canvasObject, 5);
    Marked("Flat", canvasObject, 6, {0, 0, 10, 0});

    EXPECT_EQ(DrawnMarks(), (std::vector<int>{4, 5}))
        << "a disabled graphic's children still draw; a flat one draws nothing";

    canvas.SetEnabled(false);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(UiDrawTest, AButtonTintsItsTargetGraphicWithoutChangingItsColour) {
    Image& image = Marked("Button", canvasObject, 200, {0, 0, 100, 100});
    // Replaces the colour that `Marked` set, so the 200 passed above plays no part in this test.
    image.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    Engine::Button& button = *image.GetSceneObject().AddComponent<Engine::Button>().Get();
    button.TargetGraphic = Engine::Ref<Engine::Graphic>(image);
    button.NormalColor = Color::White();
    button.PressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button.DisabledColor = {1.0f, 1.0f, 1.0f, 0.5f};

    EXPECT_EQ(Draw().Vertices()[0].Color, Color32(255, 128, 255, 255));
    Ui().Events().PointerDown({50, 50});
    // The tint multiplies the image's colour channel by channel: green is 0.5 * 0.5 = 0.25, or
    // 63.75 of 255, which rounds to 64, and alpha stays at 1.
    EXPECT_EQ(Draw().Vertices()[0].Color, Color32(128, 64, 128, 255)) << "pressed";
    // Released before the button is disabled, so that the next colour comes from the disabled
    // state alone.
    Ui().Events().PointerUp({50, 50});
    button.Interactable = false;
    EXPECT_EQ(Draw().Vertices()[0].Color, Color32(255, 128, 255, 128)) << "not interactable";
    // The tint applies to the drawn vertices; had it been written into the image, the factors
    // would pile up from one draw to the next.
    EXPECT_EQ(image.GetColor(), Color(1.0f, 0.5f, 1.0f, 1.0f));
}

TEST_F(UiDrawTest, TheEaseRisesFromNothingToFull) {
    EXPECT_EQ(UiRenderer::PanelEase(0.0f), 0.0f);
    EXPECT_EQ(UiRenderer::PanelEase(1.0f), 1.0f);
    float previous = 0.0f;
    for (float v = 0.05f; v < 1.0f; v += 0.05f) {
        const float eased = UiRenderer::PanelEase(v);
        EXPECT_GT(eased, previous) << v;
        EXPECT_GE(eased, v) << "eased out: quick at first";
        previous = eased;
    }
}

TEST_F(UiDrawTest, APanelFadesAndScalesItsSubtreeAboutItsCentreAsItOpensAndCloses) {
    RecordingPanel& panel = ElementWith<RecordingPanel>("Panel", canvasObject, {100, 100, 200, 200});
    panel.AnimationDuration = 0.5f;
    // The image fills the whole panel, so the bounds of the drawn vertices are the panel's own
    // scaled rectangle, centred on (200, 200).
    Marked("Inside", panel.GetSceneObject(), 9, {0, 0, 200, 200}).SetColor({1, 1, 1, 0.5f});

    EXPECT_TRUE(Draw().Empty()) << "a closed panel draws nothing";
    panel.Open();
    std::vector<float> seen;
    // The limit of 40 frames ends the loop even if the panel never reaches the opened state; the
    // checks after the loop would then fail.
    for (int frame = 0; frame < 40 && panel.State() != Engine::PanelState::Opened; ++frame) {
        test.Frames(1);
        const float eased = UiRenderer::PanelEase(panel.Visibility());
        Draw();
        // At zero there may be no quad to measure, and the checks below read the first vertex.
        if (eased <= 0.0f) continue;
        seen.push_back(panel.Visibility());
        const float scale = Engine::Mathf::Lerp(UiRenderer::PANEL_CLOSED_SCALE, 1.0f, eased);
        const Rect bounds = MeshProbe::Bounds(drawn.Vertices());
        EXPECT_NEAR(bounds.Center().x, 200.0f, 1e-3f);
        EXPECT_NEAR(bounds.Center().y, 200.0f, 1e-3f);
        EXPECT_NEAR(bounds.width, 200.0f * scale, 1e-3f);
        // The faded alpha is rounded to a byte, which moves it by up to half a step: 128 * 0.3 =
        // 38.4 is stored as 38.
        EXPECT_NEAR(drawn.Vertices()[0].Color.a, 128.0f * eased, 0.51f) << "the image's own alpha (128), faded";
    }
    // Guards against a loop that passes because it measured few frames or none.
    EXPECT_GT(seen.size(), 10u);
    EXPECT_EQ(MeshProbe::Bounds(Draw().Vertices()), Rect(100, 100, 200, 200)) << "open: as laid out";
    EXPECT_EQ(drawn.Vertices()[0].Color.a, 128);

    panel.Close();
    test.Frames(16);
    // The width check below needs a panel caught midway, so the test stops here if 16 frames were
    // already enough to close it.
    ASSERT_EQ(panel.State(), Engine::PanelState::Closing);
    const float eased = UiRenderer::PanelEase(panel.Visibility());
    EXPECT_NEAR(MeshProbe::Bounds(Draw().Vertices()).width,
                200.0f * Engine::Mathf::Lerp(UiRenderer::PANEL_CLOSED_SCALE, 1.0f, eased), 1e-3f);
    test.Frames(30);
    EXPECT_EQ(panel.State(), Engine::PanelState::Closed);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(UiDrawTest, ASteadyFrameAllocatesNothing) {
    Image& image = Marked("Image", canvasObject, 1, {0, 0, 300, 300});
    Engine::Button& button = *image.GetSceneObject().AddComponent<Engine::Button>().Get();
    button.TargetGraphic = Engine::Ref<Engine::Graphic>(image);
    RecordingPanel& panel = ElementWith<RecordingPanel>("Panel", canvasObject, {0, 0, 1080, 1920});
    panel.Open();
    Image& bar = Marked("Bar", panel.GetSceneObject(), 2, {0, 500, 800, 40});
    bar.SetType(Image::Kind::Filled);
    bar.SetFillAmount(0.3f);
    Engine::Text& text = ElementWith<Engine::Text>("Text", panel.GetSceneObject(), {0, 800, 800, 200});
    text.SetText("Best: 12");
    text.SetFontSize(60);
    Engine::SceneObject& overlay = *World().CreateObject("Overlay").Get();
    overlay.AddComponent<Engine::Canvas>();
    Marked("OnTop", overlay, 3);
    // The first draws may bake glyphs and grow buffers, so they are kept outside the counted ones.
    Draw();
    Draw();

    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int i = 0; i < 10; ++i) Draw();
              }),
              0);
    EXPECT_EQ(drawn.Batches().size(), 1u) << "plain images join the batch of the text on the atlas";
    // A plain vertex in front and a coverage vertex somewhere behind it prove that the single
    // batch mixes both kinds, and that the text in the panel was really drawn while allocations
    // were counted.
    EXPECT_EQ(drawn.Vertices().front().Shading, Engine::UiShading::Plain);
    EXPECT_TRUE(std::any_of(drawn.Vertices().begin(), drawn.Vertices().end(), [](const Engine::UiVertex& vertex) {
        return vertex.Shading == Engine::UiShading::Coverage;
    }));
}

// A score counting up: its text changes every frame and its rectangle follows the text's width.
TEST_F(UiDrawTest, ATextThatChangesEveryFrameAllocatesNothingOnceItsGlyphsAreBaked) {
    Engine::Text& text = ElementWith<Engine::Text>("Score", canvasObject, {0, 800, 800, 200});
    text.SetFontSize(60);
    text.GetSceneObject().AddComponent<Engine::ContentSizeFitter>()->SetHorizontalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    const auto show = [&](int score) {
        // Building the string is counted as well. "Best: 199" has nine characters, short enough
        // for the usual standard libraries to store without the heap.
        text.SetText("Best: " + std::to_string(score));
        Draw();
    };
    // The last digit runs from 0 to 9 here, and the counted scores 110 to 199 have three digits
    // like these, so they need no new glyph and no longer text.
    for (int score = 100; score < 110; ++score) show(score);  // every digit baked, every buffer grown

    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int score = 110; score < 200; ++score) show(score);
              }),
              0);
    EXPECT_EQ(text.GetText(), "Best: 199");
}

// A panel that first opens bakes the glyphs of its texts: each new glyph costs its entry in the
// font's table, not buffers of its own.
TEST(FontBakeAllocationTest, ANewGlyphCostsOnlyItsEntry) {
    Engine::Font font(Engine::Font::DEFAULT_FONT_FILE);
    font.GetGlyph(U'W', 60);  // a large glyph first, so the bitmaps' room fits the small ones
    // Built before counting starts, because ten 32-bit characters may need heap storage of their
    // own. The letters are distinct and new to the font, so ten allocations are expected, one for
    // each.
    const std::u32string fresh = U"abcdefghij";
    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (const char32_t character : fresh) font.GetGlyph(character, 20);
              }),
              static_cast<long>(fresh.size()));
}

}  // namespace

}  // namespace UiTesting
