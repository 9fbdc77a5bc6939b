/*
 * Checks a fitter that sizes a rectangle to its content and then holds each axis between a minimum
 * and a maximum, 0 and 250 by default. The fixture puts rectangle, image and fitter on one object
 * under a canvas, and the size of the image's sprite decides what the content asks for. The tests
 * change content, fit modes or the rectangle itself and read the size delta that results. The last
 * one sets the limits from a template instead.
 */
#include "game/ui/AdvancedContentSizeFitter.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ReflectedTypeDescriptions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using FitMode = Engine::ContentSizeFitter::FitMode;

// An image beside the fitter whose sprite asks for its pixels in canvas units.
class AdvancedContentSizeFitterTest : public ::testing::Test {
protected:
    AdvancedContentSizeFitterTest() {
        Engine::SceneObject& canvas = *test.World().CreateObject("Canvas").Get();
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& object = *test.World().CreateObject("Label", &canvas.GetTransform()).Get();
        rect = object.AddComponent<Engine::RectTransform>().Get();
        image = object.AddComponent<Engine::Image>().Get();
        fitter = object.AddComponent<AdvancedContentSizeFitter>().Get();
    }
    // Content that asks for width x height.
    void AskFor(int width, int height) {
        // The fixture owns each texture and sprite, because the image is handed only a reference;
        // earlier ones stay alive when a test asks for a new size.
        textures.emplace_back(std::make_unique<Engine::Texture2D>(width, height, false));
        sprites.emplace_back(std::make_unique<Engine::Sprite>(Engine::Ref<Engine::Texture2D>(*textures.back())));
        image->SetSprite(Engine::Ref<Engine::Sprite>(*sprites.back()));
    }
    void FitBoth() {
        fitter->SetHorizontalFit(FitMode::PreferredSize);
        fitter->SetVerticalFit(FitMode::PreferredSize);
    }

    Testing::TestWorld test;
    // Declared before the sprites so that they are destroyed after them, as each sprite refers to
    // its texture.
    std::vector<std::unique_ptr<Engine::Texture2D>> textures;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::RectTransform* rect;
    Engine::Image* image;
    AdvancedContentSizeFitter* fitter;
};

TEST_F(AdvancedContentSizeFitterTest, ClampsTheFittedSizeToItsDefaultLimits) {
    AskFor(400, 100);
    FitBoth();
    // No frame has run, so setting the fit modes must be enough to bring the size up to date.
    EXPECT_EQ(rect->SizeDelta(), Vector2(250, 100)) << "400 wide ends 250 wide; 100 stays 100";
}

TEST_F(AdvancedContentSizeFitterTest, KeepsClampingAsTheContentAndTheRectangleChange) {
    AskFor(100, 60);
    FitBoth();
    EXPECT_EQ(rect->SizeDelta(), Vector2(100, 60));
    AskFor(300, 500);
    // Changed content is picked up by the next frame; 300 x 500 exceeds the maximum on both axes.
    test.Frames(1);
    EXPECT_EQ(rect->SizeDelta(), Vector2(250, 250)) << "the new content after the frame";
    fitter->SetVerticalFit(FitMode::Unconstrained);
    // Writing the size directly is clamped without a frame: 900 reads back as 250, and -20 below
    // as 0.
    rect->SetSizeDelta({250, 900});
    EXPECT_EQ(rect->SizeDelta(), Vector2(250, 250)) << "an unfitted axis is clamped too";
    rect->SetSizeDelta({250, -20});
    EXPECT_EQ(rect->SizeDelta(), Vector2(250, 0)) << "the minimum";
}

TEST_F(AdvancedContentSizeFitterTest, ReflectsItsFieldsAfterTheFittersAndLoadsThem) {
    Varidezeroz::Assistance::ReflectedTypeDescriptions types;
    const auto* type = types.Describe("AdvancedContentSizeFitter");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->Fields) names.push_back(field.Name);
    // Inherited fields come first, then the fitter's own. Templates address fields by these names,
    // so a renamed field has to be renamed there too.
    EXPECT_EQ(names,
              (std::vector<std::string>{"HorizontalFit", "VerticalFit", "m_rectTransfrom", "m_minSize", "m_maxSize"}));

    Testing::TemporaryFolder folder;
    // The rectangle starts at 10 x 10, under the minimum on both axes, and only the horizontal fit
    // is named, yet the height must also rise to 30.
    folder.Write("templates/Label.json", R"({"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [10, 10]},
        {"type": "Image"},
        {"type": "AdvancedContentSizeFitter", "HorizontalFit": "PreferredSize", "m_minSize": [40, 30],
         "m_maxSize": [90, 80]}]})");
    Engine::ContentLibrary library(test.World(), folder.Path());
    Engine::Ref<Engine::SceneObject> label =
        test.World().Instantiate(*library.LoadTemplate("templates/Label.json"), rect->GetTransform().Parent());
    EXPECT_EQ(label->GetComponent<Engine::RectTransform>()->SizeDelta(), Vector2(40, 30))
        << "an image without a sprite asks for nothing: the minimum on both axes";
}

}  // namespace
