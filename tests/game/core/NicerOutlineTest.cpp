/*
 * Checks an outline effect that puts eight shifted, recoloured copies of a graphic's triangles in
 * front of the originals in the vertex list. The fixture puts an Image and the outline on one
 * object, and Mesh asks the image for its vertices, which the outline changes while it is enabled.
 * Setters that change the look make the graphic rebuild, which the tests see in ContentRevision.
 * Further tests call the effect directly on a vertex list, use a best-fit text, count allocations
 * and load the fields from content.
 */
#include "game/core/NicerOutline.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ReflectedTypeDescriptions.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Engine::UiVertex;
using Engine::Vector2;
using Varidezeroz::Assistance::NicerOutline;

constexpr Vector2 SIZE{100.0f, 50.0f};
constexpr Vector2 ONE_PIXEL_PER_UNIT{1.0f, 1.0f};

class NicerOutlineTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so test has to stay first: the
    // object comes from its world, and the image and outline from the object.
    NicerOutlineTest()
        : object(*test.World().CreateObject("Label").Get()),
          image(*object.AddComponent<Engine::Image>().Get()),
          outline(*object.AddComponent<NicerOutline>().Get()) {}

    // Returns a reference, so a test that needs to keep one state copies it, as the plain mesh
    // below does.
    const std::vector<UiVertex>& Mesh() { return image.Mesh(SIZE, ONE_PIXEL_PER_UNIT); }

    Testing::TestWorld test;
    Engine::SceneObject& object;
    Engine::Image& image;
    NicerOutline& outline;
};

TEST_F(NicerOutlineTest, StartsAsAHalfTransparentBlackOutlineOneUnitDownRight) {
    EXPECT_EQ(outline.effectColor(), Engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(outline.effectDistance(), Vector2(1, -1));
    EXPECT_TRUE(outline.useGraphicAlpha());
}

TEST_F(NicerOutlineTest, DrawsEightShiftedCopiesInItsColourThenTheGeometryOnTop) {
    outline.effectDistance({3, 2});
    outline.effectColor({1, 0, 0, 1});
    // Takes the mesh without the outline as a copy, then enables the outline again for the
    // comparison.
    const std::vector<UiVertex> plain = [&] {
        outline.SetEnabled(false);
        std::vector<UiVertex> copy = Mesh();
        outline.SetEnabled(true);
        return copy;
    }();
    // A plain image is one quad of two triangles.
    ASSERT_EQ(plain.size(), 6u);

    const std::vector<UiVertex>& outlined = Mesh();
    ASSERT_EQ(outlined.size(), 9 * plain.size());
    // The order of the copies is part of the check: the four diagonals first, then the four
    // straight shifts.
    const std::array<Vector2, 8> offsets{{{3, 2}, {3, -2}, {-3, 2}, {-3, -2}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}}};
    // Blocks 0 to 7 are the copies. Block 8 is the original, unshifted and in its own colour; it
    // comes last in the list so that it is drawn over them.
    for (std::size_t block = 0; block < 9; ++block)
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const UiVertex& v = outlined[block * plain.size() + i];
            const Vector2 shift = block < 8 ? offsets[block] : Vector2::Zero();
            EXPECT_EQ(Vector2(v.Position.x, v.Position.y), Vector2(plain[i].Position.x, plain[i].Position.y) + shift)
                << "block " << block;
            EXPECT_EQ(v.Color, block < 8 ? Color32(255, 0, 0, 255) : plain[i].Color) << "block " << block;
            EXPECT_EQ(v.Uv0, plain[i].Uv0) << "carried along";
        }
}

TEST_F(NicerOutlineTest, ClampsTheDistanceAndRebuildsOnlyForANewOne) {
    // Builds the mesh first, so the revisions below are compared with that of a finished build.
    Mesh();
    const auto revision = image.ContentRevision();
    // Each component is clamped to the range -600 to 600 by itself.
    outline.effectDistance({700, -700});
    EXPECT_EQ(outline.effectDistance(), Vector2(600, -600));
    EXPECT_GT(image.ContentRevision(), revision) << "a new distance rebuilds";
    const auto clamped = image.ContentRevision();
    outline.effectDistance({600, -600});
    // Clamps to (600, -600) again, the value already set, so it must not cause a rebuild.
    outline.effectDistance({900, -650});
    EXPECT_EQ(image.ContentRevision(), clamped) << "the same distance after clamping";
    outline.effectColor({0, 0, 1, 1});
    EXPECT_GT(image.ContentRevision(), clamped);
    const auto coloured = image.ContentRevision();
    outline.useGraphicAlpha(false);
    EXPECT_GT(image.ContentRevision(), coloured);
}

TEST_F(NicerOutlineTest, MultipliesTheOutlineAlphaByEachVertexsOwnAlpha) {
    std::vector<UiVertex> verts(2);
    verts[0].Color = {10, 20, 30, 255};
    verts[1].Color = {10, 20, 30, 0};
    // Works on the range from 0 to 2 with a shift of (1, 1). The tinted vertices take the places
    // of the originals, which move behind them. The alphas are multiplied as fractions of 255: 128
    // * 255 / 255 = 128 and 128 * 0 / 255 = 0.
    outline.ApplyShadowZeroAlloc(verts, {0, 0, 0, 128}, 0, 2, 1, 1);
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_EQ(verts[0].Color, Color32(0, 0, 0, 128));
    EXPECT_EQ(verts[1].Color, Color32(0, 0, 0, 0));
    EXPECT_EQ(verts[2].Color, Color32(10, 20, 30, 255)) << "the originals moved to the end unchanged";
    EXPECT_EQ(verts[3].Color, Color32(10, 20, 30, 0));

    outline.useGraphicAlpha(false);
    // Cuts the list back to two vertices; resize does not lower a vector's capacity. The next call
    // covers only vertex 1, whose own alpha is 0 but is no longer multiplied in.
    verts.resize(2);
    verts[1].Color = {10, 20, 30, 0};
    outline.ApplyShadow(verts, {0, 0, 0, 128}, 1, 2, 1, 1);
    EXPECT_EQ(verts[1].Color, Color32(0, 0, 0, 128)) << "the colour as it is";
    EXPECT_GE(verts.capacity(), 4u);
}

TEST_F(NicerOutlineTest, ABestFitTextScalesTheOffsetByItsChosenSizeOverItsLargestLessOne) {
    Engine::SceneObject& label = *test.World().CreateObject("Text").Get();
    Engine::Text& text = *label.AddComponent<Engine::Text>().Get();
    NicerOutline& effect = *label.AddComponent<NicerOutline>().Get();
    // Far too many wide letters for 200 x 100 units even at size 20, so the best fit falls back to
    // its minimum.
    text.SetText(std::string(300, 'W'));
    text.SetBestFit(true);
    text.SetBestFitMinSize(20);
    text.SetBestFitMaxSize(41);
    // The factor is 20 / (41 - 1) = 0.5, so (4, -6) becomes (2, -3).
    effect.effectDistance({4, -6});
    const std::vector<UiVertex>& mesh = text.Mesh({200, 100}, ONE_PIXEL_PER_UNIT);
    ASSERT_EQ(text.BestFitSize(), 20) << "nothing fits: the smallest size";
    // Nine equal blocks, the last being the original. Vertex 0 less the first vertex of block 8 is
    // therefore the shift of the first copy.
    const std::size_t block = mesh.size() / 9;
    ASSERT_GT(block, 0u);
    EXPECT_FLOAT_EQ(mesh[0].Position.x - mesh[8 * block].Position.x, 2.0f) << "20 / 40 of the distance";
    EXPECT_FLOAT_EQ(mesh[0].Position.y - mesh[8 * block].Position.y, -3.0f);

    // With a largest size of 1 the divisor would be 1 - 1 = 0, so the distance is used unscaled.
    text.SetBestFitMinSize(1);
    text.SetBestFitMaxSize(1);
    const std::vector<UiVertex>& tiny = text.Mesh({200, 100}, ONE_PIXEL_PER_UNIT);
    const std::size_t tinyBlock = tiny.size() / 9;
    EXPECT_FLOAT_EQ(tiny[0].Position.x - tiny[8 * tinyBlock].Position.x, 4.0f)
        << "a largest size of 1 leaves nothing to divide by: the full distance";
}

TEST_F(NicerOutlineTest, ARebuildAllocatesNothingOnceTheBuffersHaveGrown) {
    // The first build may allocate; only the rebuilds after it are counted.
    Mesh();
    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int i = 0; i < 5; ++i) {
                      // Asks for a rebuild, so that each pass does the work being counted.
                      image.SetVerticesDirty();
                      Mesh();
                  }
              }),
              0);
    EXPECT_EQ(Mesh().size(), 54u);
}

// A panel's outlined texts are built when it first draws: each grows its list once, not pass by pass.
TEST_F(NicerOutlineTest, AFirstBuildGrowsTheListOnceForTheNineCopies) {
    // Another outlined image first, for what the program sets up once (component lookups).
    Engine::SceneObject& other = *test.World().CreateObject("Other").Get();
    Engine::Image& otherImage = *other.AddComponent<Engine::Image>().Get();
    other.AddComponent<NicerOutline>();
    ASSERT_EQ(otherImage.Mesh(SIZE, ONE_PIXEL_PER_UNIT).size(), 54u);
    // This must be the first build of the fixture's image in this test; an earlier Mesh call would
    // have grown its lists before the count began.
    EXPECT_LE(Testing::AllocationCounter::During([&] { Mesh(); }), 2) << "the quad's list, then room for the copies";
    EXPECT_EQ(Mesh().size(), 54u);
}

TEST_F(NicerOutlineTest, ADisabledOutlineLeavesTheGeometryAlone) {
    outline.SetEnabled(false);
    EXPECT_EQ(Mesh().size(), 6u);
    std::vector<UiVertex> verts = Mesh();
    // Calls the effect without going through the image, which shows that the outline checks by
    // itself whether it is enabled.
    outline.ModifyMesh(verts);
    EXPECT_EQ(verts.size(), 6u) << "even when called";
    outline.SetEnabled(true);
    EXPECT_EQ(Mesh().size(), 54u) << "enabling rebuilds";
}

TEST_F(NicerOutlineTest, LoadsItsFieldsFromContentClampingTheDistance) {
    Varidezeroz::Assistance::ReflectedTypeDescriptions types;
    const auto* type = types.Describe("NicerOutline");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->Fields) names.push_back(field.Name);
    // These are the keys that content files use, in this order; renaming a field here without
    // changing the content would break the link between them.
    EXPECT_EQ(names, (std::vector<std::string>{"m_EffectColor", "m_EffectDistance", "m_UseGraphicAlpha"}));

    Testing::TemporaryFolder folder;
    // The y distance of -900 lies outside the range, so loading has to clamp it to -600 just as
    // the setter does, while 2 stays as written.
    folder.Write("templates/Label.json", R"({"name": "Label", "components": [
        {"type": "Text", "text": "Hi"},
        {"type": "NicerOutline", "m_EffectColor": [1, 1, 1, 1], "m_EffectDistance": [2, -900],
         "m_UseGraphicAlpha": false}]})");
    Engine::ContentLibrary library(test.World(), folder.Path());
    const NicerOutline& loaded = *library.LoadTemplate("templates/Label.json")->GetComponent<NicerOutline>();
    EXPECT_EQ(loaded.effectColor(), Engine::Color::White());
    EXPECT_EQ(loaded.effectDistance(), Vector2(2, -600));
    EXPECT_FALSE(loaded.useGraphicAlpha());
}

}  // namespace
