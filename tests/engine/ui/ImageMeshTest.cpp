/*
 * Checks the triangles an image produces: where they lie on the screen, which part of the texture
 * they sample, and how linear and radial fills cut them down. Each test places an image on the
 * fixture's canvas, configures it, draws, and measures the resulting vertex list with MeshProbe
 * rather than comparing single vertices. The sprite and its texture belong to the fixture, and the
 * image refers to them while it is drawn.
 */
#include "MeshProbe.h"
#include "UiFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace UiTesting {

namespace {

using Engine::Image;
using Engine::Rect;
using Engine::Vector2;

class ImageMeshTest : public UiFixture {
protected:
    Image& NewImage(Rect rect) { return ElementWith<Image>("Image", canvasObject, rect); }
    // The image's picture: the texture's middle half on each axis.
    void GiveSprite(Image& image) { image.SetSprite(Engine::Ref<Engine::Sprite>(sprite)); }

    // Must be declared before the sprite, which is built from it; members are initialised in
    // declaration order.
    Engine::Texture2D texture{64, 32, false};
    // In texture coordinates this is 16 / 64 = 0.25 and 8 / 32 = 0.25 for the corner, and 0.5 by
    // 0.5 for the size.
    Engine::Sprite sprite{Engine::Ref<Engine::Texture2D>(texture), Rect(16, 8, 32, 16)};
};

TEST_F(ImageMeshTest, ASimpleImageCoversItsRectangleInItsColourOnTheScreen) {
    Image& image = NewImage({100, 200, 300, 400});
    image.SetColor({1, 0, 0, 1});

    const Engine::OverlayDrawList& list = Draw();
    ASSERT_EQ(list.Vertices().size(), 6u);
    EXPECT_EQ(MeshProbe::Bounds(list.Vertices()), Rect(100, 200, 300, 400));
    EXPECT_FLOAT_EQ(MeshProbe::Area(list.Vertices()), 300.0f * 400.0f) << "two triangles, no overlap";
    for (const Engine::UiVertex& v : list.Vertices()) EXPECT_EQ(v.Color, Engine::Color32(255, 0, 0, 255));
    ASSERT_EQ(list.Batches().size(), 1u);
    // The batch carries a null texture when the image has no sprite; with one it carries the
    // sprite's texture, as the sprite test checks.
    EXPECT_EQ(list.Batches()[0].Texture, nullptr) << "a plain colour samples nothing";

    Ui().SetScreenSize({540, 960});
    EXPECT_EQ(MeshProbe::Bounds(Draw().Vertices()), Rect(50, 100, 150, 200)) << "half the screen, half the pixels";
}

TEST_F(ImageMeshTest, ASpriteImageSamplesTheSpritesRectangleOfItsTexture) {
    Image& image = NewImage({0, 0, 100, 50});
    GiveSprite(image);

    const Engine::OverlayDrawList& list = Draw();
    EXPECT_EQ(MeshProbe::UvBounds(list.Vertices()), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].Texture, &texture);
    EXPECT_EQ(list.Vertices()[0].Shading, Engine::UiShading::Textured);
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 32.0f) << "the sprite's pixels at 100 pixels per unit";
    EXPECT_FLOAT_EQ(image.PreferredHeight(), 16.0f);
}

struct LinearFill {
    Image::Fill Method;
    // 0 keeps the left or bottom part and 1 the right or top part, depending on the method.
    int Origin;
    float Amount;
    Rect Shown;  // of a 200 x 100 image at the canvas's corner
    Rect Uv;     // of the sprite's middle half
};

class LinearFillTest : public ImageMeshTest, public ::testing::WithParamInterface<LinearFill> {};

TEST_P(LinearFillTest, KeepsThePartNearestItsOriginWithTheMatchingPartOfTheSprite) {
    const LinearFill& fill = GetParam();
    Image& image = NewImage({0, 0, 200, 100});
    GiveSprite(image);
    image.SetType(Image::Kind::Filled);
    image.SetFillMethod(fill.Method);
    image.SetFillOrigin(fill.Origin);
    image.SetFillAmount(fill.Amount);

    const Engine::OverlayDrawList& list = Draw();
    EXPECT_EQ(MeshProbe::Bounds(list.Vertices()), fill.Shown);
    const Rect uv = MeshProbe::UvBounds(list.Vertices());
    // The coordinates come out of float interpolation, so they are compared with a small tolerance
    // instead of exactly.
    EXPECT_NEAR(uv.x, fill.Uv.x, 1e-6f);
    EXPECT_NEAR(uv.y, fill.Uv.y, 1e-6f);
    EXPECT_NEAR(uv.width, fill.Uv.width, 1e-6f);
    EXPECT_NEAR(uv.height, fill.Uv.height, 1e-6f);
}

// A quarter of 200 units is 50. Filling from the right starts at 150, three quarters across, which
// is 0.25 + 0.75 * 0.5 = 0.625 in the texture, and 0.25 * 0.5 = 0.125 wide. The full fill must
// match an unfilled image.
INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFillTest,
    ::testing::Values(LinearFill{Image::Fill::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0.25f, 0.25f, 0.125f, 0.5f}},
                      LinearFill{Image::Fill::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.625f, 0.25f, 0.125f, 0.5f}},
                      LinearFill{Image::Fill::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0.25f, 0.25f, 0.5f, 0.25f}},
                      LinearFill{Image::Fill::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0.25f, 0.5f, 0.5f, 0.25f}},
                      LinearFill{Image::Fill::Horizontal, 0, 1.0f, {0, 0, 200, 100}, {0.25f, 0.25f, 0.5f, 0.5f}}));

TEST_F(ImageMeshTest, AnEmptyFillDrawsNothing) {
    Image& image = NewImage({0, 0, 200, 100});
    image.SetType(Image::Kind::Filled);
    image.SetFillAmount(0.0f);
    // A fill of zero must leave the draw list empty, not add triangles without area.
    EXPECT_TRUE(Draw().Empty());
}

struct RadialFill {
    int Origin;
    bool Clockwise;
    // Each component is -1 or 1 and picks a side of the centre on that axis; y grows upwards.
    Vector2 QuarterSide;  // where a quarter fill lies from the centre
};

class RadialFillTest : public ImageMeshTest, public ::testing::WithParamInterface<RadialFill> {};

TEST_P(RadialFillTest, SweepsFromItsOriginInItsDirectionOverThePartOfTheTurn) {
    const RadialFill& fill = GetParam();
    Image& image = NewImage({100, 100, 200, 200});
    image.SetType(Image::Kind::Filled);
    image.SetFillMethod(Image::Fill::Radial360);
    image.SetFillOrigin(fill.Origin);
    image.SetFillClockwise(fill.Clockwise);

    // Area is proportional to the angle here only because the amounts are multiples of an eighth.
    // Each eighth of a turn from the middle of a side is a triangle of 100 * 100 / 2 = 5000, an
    // eighth of the 40000 in the square. A sixteenth would cover about 2071 instead of 2500, so
    // other amounts would need another formula.
    for (const float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(MeshProbe::Area(Draw().Vertices()), amount * 200.0f * 200.0f, 1.0f)
            << "a turn of " << amount << " covers that much of a square";
    }
    image.SetFillAmount(0.25f);
    const Vector2 centre = MeshProbe::Centroid(Draw().Vertices());
    // A quarter fill is a 100 x 100 square touching the centre at 200, 200, so its own centre lies
    // 50 away on each axis. For a side of -1, -1 that is 150, 150.
    EXPECT_NEAR(centre.x, 200.0f + 50.0f * fill.QuarterSide.x, 0.5f);
    EXPECT_NEAR(centre.y, 200.0f + 50.0f * fill.QuarterSide.y, 0.5f);
}

// The origins 0 to 3 are the middles of the bottom, right, top and left sides. Clockwise from the
// bottom sweeps first through the lower left quarter, anticlockwise through the lower right one.
INSTANTIATE_TEST_SUITE_P(Origins, RadialFillTest,
                         ::testing::Values(RadialFill{0, true, {-1, -1}}, RadialFill{0, false, {1, -1}},
                                           RadialFill{1, true, {1, -1}}, RadialFill{1, false, {1, 1}},
                                           RadialFill{2, true, {1, 1}}, RadialFill{3, true, {-1, 1}}));

}  // namespace

}  // namespace UiTesting
