/*
 * Checks two ways to fill a field with clones of a template: one clone for each visible pixel of
 * an image, and a set quantity spread inside a box. The pixel tests build small images in memory,
 * hand them to the generator by reference and read the clones back through its collector, in pixel
 * order. Clearing or populating again destroys the old clones only when a frame runs, so children
 * are counted after one.
 */
#include "engine/core/NotImplementedError.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/PixelarObjectGenerator.h"
#include "game/generation/TemplateBoundedFieldInstantiator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Engine::Color32;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Varidezeroz::Core::PixelarObjectGenerator;
using Varidezeroz::Core::TemplateBoundedFieldInstantiator;

namespace {

// Pixels are listed row by row: pixel i belongs to column i % width and row i / width, and row 0
// lies nearest in z. The caller must keep the returned image alive while a generator uses it,
// since the generator is given only a reference.
std::unique_ptr<Engine::Texture2D> Image(int width, int height, std::vector<Color32> pixels) {
    auto image = std::make_unique<Engine::Texture2D>(width, height);
    image->SetPixels32(std::move(pixels));
    return image;
}

class PixelarObjectGeneratorTest : public ::testing::Test {
protected:
    PixelarObjectGeneratorTest() {
        piece = world().CreateTemplate("Pixel");
        auto object = world().CreateObject("Image");
        generator = object->AddComponent<PixelarObjectGenerator>();
        generator->SetCollector(object->AddComponent<Varidezeroz::Core::DefaultCollector>());
        generator->_template = piece;
        // Records each report in order, so a test can compare colours and clones with what the
        // collector holds.
        generator->onTemplateGenerated.SubscribeLambda([this](Color32 colour, Ref<SceneObject> clone) {
            reported.push_back({colour, clone});
        });
    }
    Engine::World& world() { return test.World(); }
    // Positions in the order the clones were collected. Call it only while the clones live,
    // because the collector's list can still name destroyed ones.
    std::vector<Vector3> ClonePositions() const {
        std::vector<Vector3> positions;
        for (const auto& entity : generator->Collector()->Collection())
            positions.push_back(entity->GetTransform().Position());
        return positions;
    }

    struct Report {
        Color32 Colour;
        Ref<SceneObject> Clone;
    };
    Testing::TestWorld test;
    Ref<SceneObject> piece;
    Ref<PixelarObjectGenerator> generator;
    std::vector<Report> reported;
};

const Color32 OPAQUE{255, 0, 0, 255};

TEST_F(PixelarObjectGeneratorTest, OneClonePerOpaquePixelOnTheGrid) {
    struct Case {
        Vector3 generatorPosition;
        std::vector<Vector3> expected;
    };
    // Cells are 5 apart, with columns along x and rows along z. In the second case pixel 4 of the
    // 3-wide image is column 1, row 1, so it stands at (10 + 5, 2 + 2, 0 + 5) = (15, 4, 5).
    const Case cases[] = {
        {{0, 0, 0}, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 0, 5}, {5, 0, 5}, {10, 0, 5}}},
        // The height offset repeats the generator's height: clones stand at twice it.
        {{10, 2, 0}, {{10, 4, 0}, {15, 4, 0}, {20, 4, 0}, {10, 4, 5}, {15, 4, 5}, {20, 4, 5}}},
    };
    auto image = Image(3, 2, std::vector<Color32>(6, OPAQUE));
    generator->texture = Ref<Engine::Texture2D>(image.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generatorPosition.ToString());
        // Empties the list so that ClonePositions returns this case's clones alone.
        generator->Collector()->Clear();
        generator->GetTransform().SetPosition(c.generatorPosition);
        generator->Generate();
        EXPECT_EQ(ClonePositions(), c.expected);
        for (const auto& entity : generator->Collector()->Collection())
            EXPECT_EQ(entity->GetTransform().Parent(), &generator->GetTransform());
    }
}

// Alpha 0 is the only value that makes nothing; alpha 1 is enough for a clone. The skipped pixel
// keeps its place in the grid, so the single clone stands at x = 5 and not at 0.
TEST_F(PixelarObjectGeneratorTest, TransparentPixelsMakeNothingAndAnyAlphaMakesACloneAndAReport) {
    auto image = Image(2, 1, {Color32{9, 9, 9, 0}, Color32{1, 2, 3, 1}});
    generator->texture = Ref<Engine::Texture2D>(image.get());
    generator->Generate();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Colour, (Color32{1, 2, 3, 1}));
    EXPECT_EQ(reported[0].Clone, generator->Collector()->LastCollectedEntity());
    EXPECT_EQ(ClonePositions(), (std::vector<Vector3>{{5, 0, 0}}));
}

TEST_F(PixelarObjectGeneratorTest, ASpriteIsCutFromItsAtlasAndBecomesTheTexture) {
    // A 4 x 2 atlas whose right half is the sprite: only its two opaque pixels count.
    const Color32 none{0, 0, 0, 0}, green{0, 255, 0, 255};
    // Columns 2 and 3 hold none, green in row 0 and green, none in row 1. Within the sprite those
    // greens are column 1 of row 0 and column 0 of row 1, giving (5, 0, 0) and (0, 0, 5). Reading
    // the whole atlas would also count its four red pixels.
    auto atlas = Image(4, 2, {OPAQUE, OPAQUE, none, green, OPAQUE, OPAQUE, green, none});
    auto sprite = std::make_unique<Engine::Sprite>(Ref<Engine::Texture2D>(atlas.get()), Engine::Rect{2, 0, 2, 2});
    generator->sprite = Ref<Engine::Sprite>(sprite.get());
    generator->Generate();
    EXPECT_EQ(ClonePositions(), (std::vector<Vector3>{{5, 0, 0}, {0, 0, 5}}));
    // No texture was assigned in this test, so one here was made by Generate. It has the sprite's
    // size and not the atlas's.
    ASSERT_TRUE(generator->texture);
    EXPECT_EQ(generator->texture->Width(), 2);
    EXPECT_EQ(generator->texture->Height(), 2);
    EXPECT_EQ(generator->texture->GetPixels32()[1], green);
}

// Clear on the generator destroys the child objects but leaves the collector's list alone, so its
// two entries remain and read as empty references.
TEST_F(PixelarObjectGeneratorTest, ClearRemovesChildrenWithoutTheCollectorAndUnsupportedCallsFail) {
    auto image = Image(2, 1, std::vector<Color32>(2, OPAQUE));
    generator->texture = Ref<Engine::Texture2D>(image.get());
    generator->Generate();
    generator->Clear();
    test.Frames(1);
    EXPECT_EQ(generator->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(generator->Collector()->Collection().size(), 2u);  // the list still names the destroyed clones
    EXPECT_FALSE(generator->Collector()->FirstCollectedEntity());

    EXPECT_THROW(generator->Generate(piece), Engine::NotImplementedError);
    EXPECT_THROW(generator->ResetPosition(), Engine::NotImplementedError);
    // With neither a texture nor a sprite there is nothing to read, and Generate throws.
    generator->texture = nullptr;
    EXPECT_THROW(generator->Generate(), Engine::MissingReferenceError);
}

TEST(TemplateBoundedFieldInstantiatorTest, PopulateReplacesTheFieldWithClonesInsideTheBox) {
    Testing::TestWorld test;
    auto piece = test.World().CreateTemplate("Rock");
    auto field = test.World().CreateObject("Field")->AddComponent<TemplateBoundedFieldInstantiator>();
    field->GetTransform().SetPosition({100, 0, 0});
    field->_template = piece;
    field->quantity = 200;
    field->Populate();
    // Copies the pointers so they can be compared after their objects are gone; they must not be
    // followed then.
    std::vector<Engine::Transform*> first = field->GetTransform().Children();
    field->Populate();
    EXPECT_EQ(field->GetTransform().ChildCount(), 400u);  // the first field goes at the end of the frame
    test.Frames(1);
    ASSERT_EQ(field->GetTransform().ChildCount(), 200u);
    for (Engine::Transform* child : field->GetTransform().Children()) {
        // Comparing addresses is sound because the second field was created while the first still
        // existed, so none of its clones can have taken over an old address.
        EXPECT_EQ(std::find(first.begin(), first.end(), child), first.end());
        const Vector3 offset = child->Position() - Vector3{100, 0, 0};
        // The box is centred on the field and reaches 25 each way, so clones stand between x = 75
        // and x = 125.
        EXPECT_LE(std::abs(offset.x), 25.0f);
        EXPECT_LE(std::abs(offset.y), 25.0f);
        EXPECT_LE(std::abs(offset.z), 25.0f);
    }
}

}  // namespace
