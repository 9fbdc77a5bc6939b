/*
 * Draws UI elements through the OpenGL backend into a hidden window and checks the pixels read
 * back. SetUp builds the window, render system, backend and canvas in that order; a test then
 * places elements, calls DrawFrame, and reads the shared rgba buffer through At and BrightPixels,
 * which is empty until the first DrawFrame. The canvas's reference resolution equals the screen
 * size, so an element's rectangle can be compared with pixel coordinates directly.
 */
#include "MeshProbe.h"
#include "UiFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace UiTesting {

namespace {

using Engine::Rect;

// The UI drawn through the OpenGL backend offscreen, on a canvas whose units are pixels.
class UiRenderTest : public ::testing::Test {
protected:
    // The two sides differ, so a frame with swapped axes fails the size check in DrawFrame.
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 160;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // before SDL starts: no display needed
        try {
            // The window comes before the backend, because the backend needs the window's OpenGL
            // context.
            window = std::make_unique<Engine::GlWindow>(Engine::GlWindow::Options{
                .Width = WIDTH, .Height = HEIGHT, .Title = "UI test", .Visible = false, .Vsync = false});
            render = &Engine::RenderSystem::Install(test.World());
            render->SetBackend(std::make_unique<Engine::GlRenderBackend>(Engine::GlWindow::Loader()));
            render->SetViewport(WIDTH, HEIGHT);
        } catch (const std::exception& error) {
            // Returns from SetUp at once, leaving canvas null; googletest then skips the test body
            // but still runs TearDown.
            GTEST_FAIL() << "Offscreen OpenGL is needed for this test: " << error.what();
        }
        Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
        ui.SetScreenSize({WIDTH, HEIGHT});
        render->AddOverlaySource(ui.Overlay());
        Engine::SceneObject& canvasObject = *test.World().CreateObject("Canvas").Get();
        canvasObject.AddComponent<Engine::Canvas>()->ReferenceResolution = {WIDTH, HEIGHT};
        canvas = &canvasObject;
    }
    void TearDown() override {
        // render is still null here when creating the window threw.
        if (render) render->RemoveOverlaySource(Engine::UiSystem::Of(test.World()).Overlay());
    }

    template <class T>
    T& Element(Rect rect) {
        return *UiFixture::PlacedElement(test.World(), "Element", *canvas, rect).AddComponent<T>().Get();
    }
    // Steps a frame and reads it back; pixel (x, y) counts from the bottom-left corner.
    void DrawFrame() {
        test.Frames(1);
        int width = 0, height = 0;
        render->Backend()->ReadPixels(width, height, rgba);
        ASSERT_EQ(width, WIDTH);
        ASSERT_EQ(height, HEIGHT);
    }
    // Rows are stored from the top while y counts from the bottom, so the row is flipped: At(15,
    // 25) reads row 160 - 1 - 25 = 134, which starts its four bytes at (134 * 120 + 15) * 4 =
    // 64380. Both coordinates must lie inside the frame.
    Engine::Color32 At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + static_cast<std::size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
    // Bright pixels in rows [y0, y1) between the columns.
    int BrightPixels(int x0, int x1, int y0, int y1) const {
        // Only the green channel decides, so a pure red or pure blue pixel counts as dark.
        int bright = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) bright += At(x, y).g > 128 ? 1 : 0;
        return bright;
    }

    // The window outlives the world, whose render system owns the backend that needs its context.
    std::unique_ptr<Engine::GlWindow> window;
    Testing::TestWorld test;
    Engine::RenderSystem* render = nullptr;
    Engine::SceneObject* canvas = nullptr;
    std::vector<std::uint8_t> rgba;
};

TEST_F(UiRenderTest, DrawsImagesInTheirColourWhereTheyLie) {
    Element<Engine::Image>({10, 20, 40, 30}).SetColor({1, 0, 0, 1});
    // Overlaps the red image where x is 30 to 50 and y is 30 to 50. Added later, it is drawn over
    // the red, so at (35, 35) an alpha of 0.5 leaves about 127.5 of each colour.
    Element<Engine::Image>({30, 30, 40, 40}).SetColor({0, 0, 1, 0.5f});
    DrawFrame();
    EXPECT_EQ(At(15, 25), Engine::Color32(255, 0, 0, 255));
    const Engine::Color32 blended = At(35, 35);
    EXPECT_NEAR(blended.r, 128, 2) << "half the blue over the red";
    EXPECT_NEAR(blended.b, 128, 2);
    EXPECT_EQ(At(100, 140).r, 0);
    EXPECT_EQ(At(5, 25).r, 0) << "left of the image";
}

TEST_F(UiRenderTest, DrawsTextUprightFromTheFontAtlas) {
    Engine::Text& text = Element<Engine::Text>({10, 40, 100, 80});
    text.SetText("L");
    text.SetFontSize(70);
    text.SetAlignment(Engine::Text::Anchor::MiddleCenter);
    DrawFrame();
    // The mesh lies relative to the text's own rectangle, so the size passed must be the
    // element's, and the element's corner (10, 40) is added below to get screen pixels.
    const Rect glyph = MeshProbe::Bounds(text.Mesh({100, 80}, {1, 1}));
    const int x0 = 10 + static_cast<int>(glyph.XMin()), x1 = 10 + static_cast<int>(glyph.XMax());
    const int y0 = 40 + static_cast<int>(glyph.YMin()), y1 = 40 + static_cast<int>(glyph.YMax());
    // The stem of an L crosses both the lowest and the highest quarter, but the foot only the
    // lowest. A glyph drawn upside down would turn the comparison round.
    const int quarter = (y1 - y0) / 4;
    const int bottom = BrightPixels(x0, x1, y0, y0 + quarter);
    const int top = BrightPixels(x0, x1, y1 - quarter, y1);
    EXPECT_GT(top, 0) << "the stem";
    EXPECT_GT(bottom, 2 * top) << "the foot of the L lies at the bottom";
    // The text's rectangle covers rows 40 to 120, so the bands under and over it must stay dark.
    EXPECT_EQ(BrightPixels(0, WIDTH, 0, 40) + BrightPixels(0, WIDTH, 120, HEIGHT), 0) << "nothing outside the text";
}

// A rounded box is computed per pixel: its corners cut off, its ring inside the edge, its soft
// shadow below it, all in the one batch of the untextured images.
TEST_F(UiRenderTest, DrawsARoundedImageWithItsBorderAndItsShadowInOneBatch) {
    // A white backdrop over the whole screen makes the black shadow and its fading edge
    // measurable.
    Element<Engine::Image>({0, 0, WIDTH, HEIGHT}).SetColor(Engine::Color::White());
    // The box covers x 20 to 100 and y 60 to 120. Its ring is 4 wide, so x = 22 hits the ring and
    // x = 26 the fill.
    Engine::Image& box = Element<Engine::Image>({20, 60, 80, 60});
    box.SetColor({0, 1, 0, 1});
    box.SetCornerRadius(20);
    box.SetBorderWidth(4);
    box.SetBorderColor({0, 0, 1, 1});
    box.SetShadowColor({0, 0, 0, 1});
    // Moves the shadow down to y 48 to 108: row 52 is well inside it, row 48 lies on its edge
    // where the blur gives a grey, and row 36 is 12 below it, past the blur of 6.
    box.SetShadowOffset({0, -12});
    box.SetShadowBlur(6);
    DrawFrame();
    EXPECT_EQ(At(60, 90), Engine::Color32(0, 255, 0, 255)) << "the fill";
    EXPECT_EQ(At(22, 90), Engine::Color32(0, 0, 255, 255)) << "the ring along the left edge";
    EXPECT_EQ(At(60, 117), Engine::Color32(0, 0, 255, 255)) << "the ring along the top";
    EXPECT_EQ(At(26, 90), Engine::Color32(0, 255, 0, 255)) << "inside the ring";
    // The top left corner's circle has its centre at (40, 100) and radius 20. This pixel is about
    // 24.8 away from it, so the backdrop shows through.
    EXPECT_EQ(At(22, 117), Engine::Color32(255, 255, 255, 255)) << "the rounded corner's outside";
    EXPECT_EQ(At(60, 52), Engine::Color32(0, 0, 0, 255)) << "the shadow below";
    const Engine::Color32 blur = At(60, 48);
    EXPECT_GT(blur.r, 20) << "the shadow's soft edge";
    EXPECT_LT(blur.r, 235);
    EXPECT_EQ(At(60, 36), Engine::Color32(255, 255, 255, 255)) << "past the shadow";
    EXPECT_EQ(render->Stats().DrawCalls, 1);
}

}  // namespace

}  // namespace UiTesting
