/*
 * Checks how images turn into textures and sprites, first through the content library with small
 * PNG files written on the spot, then on Texture2D alone. PNG rows run from the top and texture
 * rows from the bottom, and the pixel checks on loaded images rely on that flip. A sprite holds a
 * texture and a rectangle in the same bottom-up pixel coordinates, so its rectangle can be used
 * directly to read pixels.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;

namespace ContentTesting {

namespace {

// All six colours differ, so a swapped row or column shows up. CLEAR and the half transparent
// YELLOW show that alpha survives the file.
const Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};
const Color32 WHITE{255, 255, 255, 255}, CLEAR{0, 0, 0, 0}, YELLOW{255, 255, 0, 128};

class TextureTest : public ContentFixture {
protected:
    // Top row red, green, blue; bottom row white, clear, yellow.
    void WriteStrip() { WritePng("textures/Strip.png", 3, 2, {RED, GREEN, BLUE, WHITE, CLEAR, YELLOW}); }
};

TEST_F(TextureTest, LoadsAPngWithRowZeroAtTheBottom) {
    WriteStrip();
    Engine::Ref<Texture2D> strip = library.LoadTexture("textures/Strip.png");

    EXPECT_EQ(strip->GetName(), "Strip");
    EXPECT_EQ(strip->Width(), 3);
    EXPECT_EQ(strip->Height(), 2);
    EXPECT_TRUE(strip->IsReadable());
    // Pixel (x, y) is at index y * 3 + x, bottom row first: BLUE at (2, 1) is the last one, index
    // 5.
    EXPECT_EQ(strip->GetPixels32(), (std::vector<Color32>{WHITE, CLEAR, YELLOW, RED, GREEN, BLUE}));
    EXPECT_EQ(strip->GetPixel(2, 1), Color(BLUE));
    // The arguments are x, y, width and height. Columns 1 and 2 give CLEAR and YELLOW in row 0,
    // then GREEN and BLUE in row 1.
    EXPECT_EQ(strip->GetPixels(1, 0, 2, 2), (std::vector<Color>{CLEAR, YELLOW, GREEN, BLUE}));
    EXPECT_TRUE(library.LoadTexture("textures/Strip.png") == strip) << "loaded once";
}

TEST_F(TextureTest, SpritesCutARectangleOrTakeTheWholeTexture) {
    WriteStrip();
    Write("sprites/Corner.json", R"({"type": "Sprite", "texture": "textures/Strip.png", "rect": [1, 0, 2, 2],
                                     "pivot": [0, 1]})");
    // Both fields name the image itself. Picture takes the texture, while Icon is a sprite field
    // and gets a sprite that covers all of it.
    Write("templates/Badge.json", R"({"name": "Badge", "components": [
        {"type": "ContentProbe", "Icon": "textures/Strip.png", "Picture": "textures/Strip.png"}]})");

    auto corner = library.LoadSprite("sprites/Corner.json");
    EXPECT_EQ(corner->TextureRect(), Engine::Rect(1, 0, 2, 2));
    EXPECT_EQ(corner->Pivot(), Engine::Vector2(0, 1));
    EXPECT_TRUE(corner->Texture() == library.LoadTexture("textures/Strip.png"));
    const Engine::Rect cut = corner->TextureRect();
    EXPECT_EQ(corner->Texture()->GetPixels(static_cast<int>(cut.x), static_cast<int>(cut.y),
                                           static_cast<int>(cut.width), static_cast<int>(cut.height)),
              (std::vector<Color>{CLEAR, YELLOW, GREEN, BLUE}));

    auto probe = library.LoadTemplate("templates/Badge.json")->GetComponent<ContentProbe>();
    EXPECT_TRUE(probe->Picture == corner->Texture());
    ASSERT_TRUE(probe->Icon);
    EXPECT_EQ(probe->Icon->TextureRect(), Engine::Rect(0, 0, 3, 2));
    // The sprite made for a whole image is shared by path as well, like the texture beneath it.
    EXPECT_TRUE(probe->Icon == library.LoadSprite("textures/Strip.png"));
}

TEST_F(TextureTest, BrokenImagesAndSpritesAreContentErrors) {
    WriteStrip();
    Write("textures/Broken.png", "not a png at all");
    // The rectangle starts at x 1 and is 3 wide, so it ends at 4, one column past the strip's
    // width.
    Write("sprites/Wide.json", R"({"type": "Sprite", "texture": "textures/Strip.png", "rect": [1, 0, 3, 2]})");

    const std::string broken = ErrorOf([&] { library.LoadTexture("textures/Broken.png"); });
    EXPECT_NE(broken.find("not a readable PNG image"), std::string::npos) << broken;
    const std::string wide = ErrorOf([&] { library.LoadSprite("sprites/Wide.json"); });
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open with the file's display name.
    EXPECT_EQ(wide.rfind(library.DisplayName("sprites/Wide.json") + ": asset Sprite: ", 0), 0u) << wide;
    EXPECT_NE(wide.find("does not lie inside the texture 'Strip'"), std::string::npos) << wide;
}

TEST(Texture2DTest, EditsPixelsInBlocksAndCountsApplies) {
    Texture2D texture(4, 3, false, true);
    EXPECT_FALSE(texture.MipChain());
    EXPECT_TRUE(texture.Linear());
    EXPECT_EQ(texture.GetPixel(3, 2), Color(0, 0, 0, 0));
    // A block 2 wide and 1 high at (1, 1). In a texture 4 wide its pixels have the indices 5 and
    // 6.
    texture.SetPixels(1, 1, 2, 1, {Color::Red(), Color::Blue()});
    EXPECT_EQ(texture.GetPixels32()[1 * 4 + 1], RED);
    EXPECT_EQ(texture.GetPixels32()[1 * 4 + 2], BLUE);
    // The starting revision is left open; what counts is that Apply raises it by exactly one.
    const std::uint64_t before = texture.Revision();
    texture.Apply();
    EXPECT_EQ(texture.Revision(), before + 1);
}

TEST(Texture2DTest, RefusesWrongSizesBlocksOutsideAndReadsOfAnUnreadableTexture) {
    Texture2D texture(2, 2);
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
    // Starting at x 1, a width of 2 reaches column 3 of a texture with only 2.
    EXPECT_THROW(texture.GetPixels(1, 1, 2, 1), std::out_of_range);
    EXPECT_THROW(texture.GetPixel(-1, 0), std::out_of_range);
    EXPECT_THROW(texture.SetPixels(0, 0, 2, 2, std::vector<Color>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    // Has to follow the checks above, since pixel reads throw from here on whatever their
    // arguments.
    texture.SetReadable(false);
    EXPECT_THROW(texture.GetPixels32(), std::logic_error);
    EXPECT_THROW(texture.GetPixels(), std::logic_error);
}

}  // namespace

}  // namespace ContentTesting
