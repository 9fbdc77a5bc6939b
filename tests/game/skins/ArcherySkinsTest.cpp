/*
 * Loads the real archery scene and checks that the active palette reaches the track, the camera
 * background, the interface text and the fog. Helper methods look up the live objects and return
 * their current colours, which are compared with what the skin holds for the matching tag. Winning
 * a level moves on to the next palette, where level objects change at once and the interface
 * blends over time. Other tests go through the palettes themselves, checking their tag order and
 * the contrast of the target button.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/skins/ColorLAB.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsTagManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;

// Built here from name and type alone and used as keys when asking a skin for a colour or
// gradient.
const SkinTag BACKGROUND{"Background", SkinTag::SkinTagType::Color};
const SkinTag TRACK{"Track", SkinTag::SkinTagType::Color};
const SkinTag TEXT{"Text", SkinTag::SkinTagType::Color};
const SkinTag FOG{"Fog", SkinTag::SkinTagType::Gradient};
const SkinTag OBSTACLE{"Obstacle", SkinTag::SkinTagType::Color};

// CIE 1976 colour difference: about 2 is the least an eye tells apart, past 50 two colours read
// as different hues or lightnesses at a glance.
float DeltaE(const Engine::Color& a, const Engine::Color& b) {
    const ColorLAB x(a), y(b);
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.A - y.A) * (x.A - y.A) + (x.B - y.B) * (x.B - y.B));
}

// The real archery scene on a fresh install.
class ArcherySkinsTest : public ::testing::Test {
protected:
    ArcherySkinsTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        content.LoadProject();
        content.LoadScene("scenes/archery.json");
        test.Frames(2);
    }
    // Searches every loaded scene and throws when nothing matches, so the helpers below may use
    // the reference without a check. It looks afresh on each call, which lets the same helper
    // serve level 1 and, after a win, level 2.
    SceneObject& Root(const std::string& name) {
        for (Engine::Scene* scene : test.World().LoadedScenes())
            for (SceneObject* root : scene->Roots())
                if (root->GetName() == name) return *root;
        throw std::runtime_error("no root object " + name);
    }
    // Reads the colour from the renderer's material, so it reflects what was applied to the object
    // and not merely what the palette says.
    Engine::Color TrackOf(int level) {
        Engine::Transform* lane = Root("Level " + std::to_string(level)).GetTransform().Find("Track/Lane P");
        return lane->GetSceneObject().GetComponent<Engine::MeshRenderer>()->Material().GetColor("_BaseColor");
    }
    Engine::Color CameraOf(int level) {
        Engine::Transform* camera =
            Root("Level " + std::to_string(level)).GetTransform().Find("Camera Rig/Main Camera");
        return camera->GetSceneObject().GetComponent<Engine::Camera>()->BackgroundColor;
    }
    Engine::Color LevelText() {
        return Root("Canvas")
            .GetTransform()
            .Find("Progress/Current")
            ->GetSceneObject()
            .GetComponent<Engine::Text>()
            ->GetColor();
    }
    Engine::Color Fog() { return test.World().GetSystem<Engine::RenderSystem>()->GetSceneSettings().FogColor; }
    // Runs no frame after completing the level, so a caller can see what changed during the call
    // itself before anything has had time to blend.
    void WinTheLevel() {
        const Ref<LevelManager> levels = LevelManager::Instance();
        levels->StartLevel();
        test.Frames(1);
        levels->WinLevel();
        levels->CompleteLevel();
    }

    Testing::TestWorld test;
    Engine::ContentLibrary content;
};

TEST_F(ArcherySkinsTest, TheFirstLevelShowsTheFirstPaletteAndTheAuthoredSkinsAreStoredAsDefaults) {
    const Ref<SkinsManager> skins = SkinsManager::Instance();
    // Makes sure that the entry numbered 4, read from the settings further down, belongs to a
    // palette that exists.
    ASSERT_GE(skins->Skins().size(), 5u);
    const Skin& sky = *skins->ActiveSkin();
    EXPECT_EQ(sky.GetName(), "Sky");
    EXPECT_EQ(TrackOf(1), sky.GetColor(TRACK));
    EXPECT_EQ(CameraOf(1), sky.GetColor(BACKGROUND));
    EXPECT_EQ(LevelText(), sky.GetColor(TEXT));
    // The fog is a single colour while the palette holds a gradient for it; the expected value is
    // the gradient's midpoint.
    EXPECT_EQ(Fog(), sky.GetGradient(FOG)->Evaluate(0.5f));
    EXPECT_EQ(test.World().Settings().GetInt("DefaultSkinCount"), static_cast<int>(skins->Skins().size()));
    EXPECT_NE(test.World().Settings().GetString("DefaultSkin 4").find("\"Background\""), std::string::npos);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 0u);
}

// Blends pair entries by position and lookups match ids, so a palette out of the manager's order
// or a tag whose id is not its name's hash would show the wrong colours without a word.
TEST_F(ArcherySkinsTest, EveryPaletteListsTheManagersTagsInOrderUnderTheirNamesIds) {
    const Ref<SkinsManager> skins = SkinsManager::Instance();
    const SkinsTagManager& tags = *skins->SkinsTagManager();
    const std::vector<SkinTag>& colors = tags.ColorSkinTagsContainer().View();
    const std::vector<SkinTag>& gradients = tags.GradientSkinTagsContainer().View();
    // The ids are recomputed from the names in all three lists, including the first entries, which
    // the palette comparison below skips.
    for (const std::vector<SkinTag>* list : {&colors, &gradients, &tags.AllSkinTagsContainer().View()})
        for (const SkinTag& tag : *list) EXPECT_EQ(tag.Id(), SkinTag::ComputeId(tag.Name())) << tag.Name();
    for (const Ref<Skin>& skin : skins->Skins()) {
        // The manager's list has one entry more than a palette, at the front. Palette entry 0 is
        // therefore matched with manager entry 1, and so on. Asserting the sizes first keeps the
        // index i + 1 within the list.
        ASSERT_EQ(skin->Colors.size() + 1, colors.size()) << skin->GetName();
        for (std::size_t i = 0; i < skin->Colors.size(); ++i)
            EXPECT_TRUE(skin->Colors[i].SkinTag.Identical(colors[i + 1])) << skin->GetName() << " colour " << i;
        ASSERT_EQ(skin->Gradients.size() + 1, gradients.size()) << skin->GetName();
        // Gradients follow the same shift by one as the colours.
        for (std::size_t i = 0; i < skin->Gradients.size(); ++i)
            EXPECT_TRUE(skin->Gradients[i].SkinTag.Identical(gradients[i + 1])) << skin->GetName() << " gradient " << i;
    }
}

// The target button is one colour in every palette; the doors and gates it sits on take the
// palette's obstacle colour, so a palette could hide the button against them.
TEST_F(ArcherySkinsTest, TheTargetButtonStandsOutFromTheObstacleInEveryPalette) {
    constexpr float LEAST_DIFFERENCE = 50.0f;
    // Read from the material asset itself, since no palette supplies the button's colour.
    const Engine::Color button = content.LoadAsset<Engine::Material>("materials/Button.json")->GetColor("_BaseColor");
    const Ref<SkinsManager> skins = SkinsManager::Instance();
    // Also keeps the loop from passing merely because there were no palettes to compare.
    ASSERT_GE(skins->Skins().size(), 5u);
    for (const Ref<Skin>& skin : skins->Skins())
        EXPECT_GE(DeltaE(button, skin->GetColor(OBSTACLE)), LEAST_DIFFERENCE) << skin->GetName();
}

TEST_F(ArcherySkinsTest, TheNextLevelTakesTheNextPaletteAtOnceWhileTheInterfaceBlendsIntoIt) {
    const Ref<SkinsManager> skins = SkinsManager::Instance();
    // Taken by value before the win, because ActiveSkin returns the next palette afterwards.
    const Engine::Color skyText = skins->ActiveSkin()->GetColor(TEXT);
    WinTheLevel();
    // No frame has run yet, so the switch of palette and its log line must both have happened
    // inside the completion of the level.
    const Skin& sunset = *skins->ActiveSkin();
    EXPECT_EQ(sunset.GetName(), "Sunset");
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info, "Level 2 shows skin Sunset"));
    test.Frames(1);
    EXPECT_EQ(TrackOf(2), sunset.GetColor(TRACK));
    EXPECT_EQ(CameraOf(2), sunset.GetColor(BACKGROUND));
    // One frame into the blend the text must have left the old colour without having reached the
    // new one, while the track and the camera already match exactly.
    EXPECT_NE(LevelText(), sunset.GetColor(TEXT));
    EXPECT_NE(LevelText(), skyText);
    // Turns the blend time into frames at sixty a second. The cast drops any fraction, and the two
    // extra frames make up for it, so a blend of 0.5 seconds would wait 32 frames.
    test.Frames(static_cast<int>(skins->LerpTime() * 60.0f) + 2);
    EXPECT_FALSE(skins->IsLerping());
    // Exact equality: the blend has to end on the palette's own colour, not just close to it.
    EXPECT_EQ(LevelText(), sunset.GetColor(TEXT));
    EXPECT_EQ(Fog(), sunset.GetGradient(FOG)->Evaluate(0.5f));
}

}  // namespace
