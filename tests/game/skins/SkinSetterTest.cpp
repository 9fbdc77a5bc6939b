/*
 * Checks how a SkinSetter finds the visuals on its object and how its modules carry skin values
 * into cameras, renderers, sprites, lights, text and graphics. Most tests build an object, add a
 * setter, give a module a tag, step the world so that the setter starts, and then change the skin
 * on the manager and read the component back. The fixture's two skins share that manager, red at
 * index 0 and green at index 1. The last tests drive the group, fog, colorizer and colour helpers
 * directly.
 */
#include "SkinFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelInfo.h"
#include "game/skins/CameraExtensions.h"
#include "game/skins/ColorExtensions.h"
#include "game/skins/GraphicExtensions.h"
#include "game/skins/MaterialColorizer.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterGroupGraphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Engine::Color;

// Turns each module's runtime type into a short word by cutting the type name after
// "SkinSetterModule", which is 16 characters long. Whatever the compiler puts before the class
// name goes too, so "24SkinSetterModuleRenderer" becomes "Renderer".
std::vector<std::string> ModuleKinds(const SkinSetter& setter) {
    std::vector<std::string> kinds;
    for (SkinSetterModuleBase* module : setter.Modules()) {
        std::string name = typeid(*module).name();
        kinds.push_back(name.substr(name.find("SkinSetterModule") + 16));
    }
    return kinds;
}

class SkinSetterTest : public ::testing::Test, public Testing::SkinFixture {
protected:
    SkinSetterTest() {
        plain.SetName("Plain");
        plain.Shader = "Lit";
        plain.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
        gradientShaded.SetName("Sky");
        gradientShaded.Shader = SkinSetter::GRADIENT_SHADER_NAME;
        // The two skins differ in every tagged value. Red's fog runs from red to blue, so a test
        // can tell the gradient's ends apart, while green's fog is one flat colour.
        red = MakeSkin("Red", {1, 0, 0, 1}, {0.5f, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1});
        green = MakeSkin("Green", {0, 1, 0, 1}, {0, 0.5f, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1});
        // The position in this list is the index given to ChangeSkin: 0 is red and 1 is green.
        manager->EditSkins() = {red, green};
    }
    Engine::Ref<Engine::SceneObject> Object(const char* name) { return World().CreateObject(name); }

public:
    Engine::Material plain;
    Engine::Material gradientShaded;
    Engine::Ref<Skin> red;
    Engine::Ref<Skin> green;
};

// `Build` dresses a bare object and `Modules` lists the kinds expected on its setter, in order.
struct DiscoveryCase {
    const char* What;
    std::function<void(Engine::SceneObject&, SkinSetterTest&)> Build;
    std::vector<std::string> Modules;
};

TEST_F(SkinSetterTest, DiscoversOneModulePerVisualKindInAFixedOrder) {
    const DiscoveryCase cases[] = {
        {"camera", [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::Camera>(); }, {"Camera"}},
        {"image", [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::Image>(); }, {"Graphic"}},
        {"light", [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::Light>(); }, {"Light"}},
        {"particles",
         [](Engine::SceneObject& o, SkinSetterTest&) {
             // The renderer is added before the particle system, yet ParticleSystem is expected
             // first, so the order of modules doesn't follow the order of components.
             o.AddComponent<Engine::ParticleSystemRenderer>();
             o.AddComponent<Engine::ParticleSystem>();
         },
         {"ParticleSystem", "Renderer"}},
        {"mesh", [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::MeshRenderer>(); }, {"Renderer"}},
        {"gradient sprite",
         [](Engine::SceneObject& o, SkinSetterTest& t) {
             // This case and the plain sprite differ only in the material's shader, and that alone
             // brings in the SpriteGradient module. The material is therefore set before the
             // setter is added.
             o.AddComponent<Engine::SpriteRenderer>()->SetSharedMaterial(
                 Engine::Ref<Engine::Material>(t.gradientShaded));
         },
         {"SpriteGradient", "SpriteRenderer"}},
        {"sprite",
         [](Engine::SceneObject& o, SkinSetterTest& t) {
             o.AddComponent<Engine::SpriteRenderer>()->SetSharedMaterial(Engine::Ref<Engine::Material>(t.plain));
         },
         {"SpriteRenderer"}},
        {"text", [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::Text>(); }, {"Graphic", "Text"}},
        {"trail",
         [](Engine::SceneObject& o, SkinSetterTest&) { o.AddComponent<Engine::TrailRenderer>(); },
         {"Renderer", "TrailRenderer"}},
        {"nothing", [](Engine::SceneObject&, SkinSetterTest&) {}, {"Material"}},
    };
    for (const DiscoveryCase& c : cases) {
        Engine::Ref<Engine::SceneObject> object = Object(c.What);
        c.Build(*object, *this);
        // The setter comes last because it looks for visuals when it is added. An object without
        // any gets the Material module instead.
        const Engine::Ref<SkinSetter> setter = object->AddComponent<SkinSetter>();
        EXPECT_EQ(ModuleKinds(*setter), c.Modules) << c.What;
    }
}

TEST_F(SkinSetterTest, ARendererModuleColoursItsOwnInstanceAndSkipsAnUnsetEmission) {
    Engine::Ref<Engine::SceneObject> object = Object("Block");
    const Engine::Ref<Engine::MeshRenderer> renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Ref<Engine::Material>(plain));
    const Engine::Ref<SkinSetter> setter = object->AddComponent<SkinSetter>();
    setter->GetSkinSetterModuleRenderer().SetBaseColorType(SKY);
    // The step lets the setter start, so that it is listening when the skin changes.
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    EXPECT_EQ(renderer->Material().GetColor("_BaseColor"), Color(1, 0, 0, 1));
    // No emission tag was given, so the module must leave the property absent rather than write a
    // default.
    EXPECT_FALSE(renderer->Material().HasProperty("_EmissionColor"));
    // The shared material keeps its grey, since other renderers may use it too. The red went into
    // the renderer's own instance.
    EXPECT_EQ(plain.GetColor("_BaseColor"), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(SkinSetterTest, AMaterialModuleWritesBothColoursIntoTheSharedMaterialEvenWhenUnset) {
    Engine::Ref<Engine::SceneObject> object = Object("Holder");
    const Engine::Ref<SkinSetter> setter = object->AddComponent<SkinSetter>();
    SkinSetterModuleMaterial& module = setter->GetSkinSetterModuleMaterial();
    // This module has no renderer to take an instance from. It writes straight into the material
    // it is given, so `plain` itself changes.
    module.SetTarget(Engine::Ref<Engine::Material>(plain));
    module.SetBaseColorType(GROUND);
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(1);
    EXPECT_EQ(plain.GetColor("_BaseColor"), Color(0, 0.5f, 0, 1));
    // The emission tag was never set, and its lookup gives transparent black. Unlike the renderer
    // module, this one writes that value and so creates the property.
    EXPECT_EQ(plain.GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_TRUE(plain.HasProperty("_EmissionColor"));
}

TEST_F(SkinSetterTest, NormalModulesSwitchAtTheChangeAndLerpModulesFollowTheBlend) {
    manager->SetLerpTime(1.0f);
    // There is no previous skin to blend from, so red becomes active at once despite the lerp time
    // of one second.
    manager->ChangeSkin(0);
    const Engine::Ref<Engine::Camera> normal = Object("Normal")->AddComponent<Engine::Camera>();
    const Engine::Ref<Engine::Camera> blended = Object("Blended")->AddComponent<Engine::Camera>();
    CameraExtensions::SkinSetBackgroundColorType(*normal, SKY);
    const Engine::Ref<SkinSetter> setter = blended->GetSceneObject().AddComponent<SkinSetter>();
    setter->GetSkinSetterModuleCamera().SetSkinChangeType(SkinChangeType::Lerp);
    setter->GetSkinSetterModuleCamera().SetBackgroundColorType(SKY);
    World().Step(0.25f);  // both start on the active skin
    EXPECT_EQ(blended->BackgroundColor, Color(1, 0, 0, 1));

    // The change itself moves the normal camera to green, while the blend is still at 0 and leaves
    // the other camera red. Each step of 0.25 s then adds a quarter of the way, so green reads
    // 0.25 and then 0.5.
    manager->ChangeSkin(1);
    EXPECT_EQ(normal->BackgroundColor, Color(0, 1, 0, 1));
    EXPECT_EQ(blended->BackgroundColor, Color(1, 0, 0, 1));
    World().Step(0.25f);
    EXPECT_FLOAT_EQ(blended->BackgroundColor.g, 0.25f);
    World().Step(0.25f);
    EXPECT_FLOAT_EQ(blended->BackgroundColor.g, 0.5f);
}

TEST_F(SkinSetterTest, TheCameraModuleSpreadsTheSkinsGradientOverTheSkyFromBottomToTop) {
    manager->ChangeSkin(0);
    const Engine::Ref<Engine::Camera> camera = Object("Camera")->AddComponent<Engine::Camera>();
    camera->GetSceneObject().AddComponent<SkinSetter>()->GetSkinSetterModuleCamera().SetSkyGradientType(FOG);
    const Engine::Ref<Engine::Camera> plainCamera = Object("Plain")->AddComponent<Engine::Camera>();
    plainCamera->GetSceneObject().AddComponent<SkinSetter>()->GetSkinSetterModuleCamera().SetBackgroundColorType(SKY);
    World().Step(Testing::TestWorld::FRAME_TIME);
    EXPECT_TRUE(camera->Sky);
    // The bottom takes the gradient's colour at time 0 and the top its colour at time 1, here red
    // and blue. The gradient sprite module places the two ends the other way round.
    EXPECT_EQ(camera->SkyBottomColor, Color(1, 0, 0, 1));
    EXPECT_EQ(camera->SkyTopColor, Color(0, 0, 1, 1));
    EXPECT_FALSE(plainCamera->Sky) << "no sky without a gradient tag";

    // No step follows this change, so the module has to write both ends while ChangeSkin runs.
    manager->ChangeSkin(1);
    EXPECT_EQ(camera->SkyBottomColor, Color(0, 1, 0, 1));
    EXPECT_EQ(camera->SkyTopColor, Color(0, 1, 0, 1));
}

TEST_F(SkinSetterTest, ObjectsUnderALevelShowThatLevelsSkinEvenWhenFollowingBlends) {
    manager->SetLerpTime(1.0f);
    manager->ChangeSkin(0);
    Engine::Ref<Engine::SceneObject> level = Object("Level2");
    level->AddComponent<LevelInfo>()->SetLevel(2);
    Engine::Ref<Engine::SceneObject> piece = Object("Piece");
    // The parent is set before the setter is added and started, so the level is already above it
    // when it picks its skin.
    piece->GetTransform().SetParent(&level->GetTransform(), false);
    const Engine::Ref<Engine::Light> light = piece->AddComponent<Engine::Light>();
    const Engine::Ref<SkinSetter> setter = piece->AddComponent<SkinSetter>();
    setter->GetSkinSetterModuleLight().SetSkinChangeType(SkinChangeType::Lerp);
    setter->GetSkinSetterModuleLight().SetColorType(GROUND);
    World().Step(Testing::TestWorld::FRAME_TIME);
    EXPECT_EQ(light->GetColor(), Color(0, 0.5f, 0, 1));  // level 2 uses skin 1
    // The manager announces red again and gets time to blend, but the light keeps the green of its
    // level. Being in Lerp mode doesn't tie it to the manager's blend.
    manager->ChangeSkin(0);
    World().Step(0.25f);
    EXPECT_EQ(light->GetColor(), Color(0, 0.5f, 0, 1));
}

TEST_F(SkinSetterTest, AnInactiveSetterWritesNothingUntilTheNextSkinEvent) {
    const Engine::Ref<Engine::Image> image = Object("Button")->AddComponent<Engine::Image>();
    // Tagging a graphic through the extension also gives its object a setter, which the next line
    // fetches.
    GraphicExtensions::SkinSetColorType(*image, SKY);
    const Engine::Ref<SkinSetter> setter = image->GetSceneObject().GetComponent<SkinSetter>();
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    // While inactive the setter ignores both the manager's change and a skin handed to it
    // directly, so the image stays red.
    setter->SetIsActive(false);
    manager->ChangeSkin(1);
    setter->SetSkin(green);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    // Activation doesn't catch up on what was missed. The image turns green only when the manager
    // announces a skin again, even though skin 1 is already the active one.
    setter->SetIsActive(true);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    manager->ChangeSkin(1);
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 1));
}

TEST_F(SkinSetterTest, AModuleAddedToAStartedSetterWritesOnlyOnTagWrites) {
    Engine::Ref<Engine::SceneObject> object = Object("Late");
    // The object has no visual yet, so the setter begins with just the Material module. The
    // camera's module is later appended to this same setter.
    const Engine::Ref<SkinSetter> setter = object->AddComponent<SkinSetter>();
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    const Engine::Ref<Engine::Camera> camera = object->AddComponent<Engine::Camera>();
    // Setting the tag writes the active skin's ground colour at once, which is how the camera gets
    // its 0.5 red.
    CameraExtensions::SkinSetBackgroundColorType(*camera, GROUND);
    EXPECT_EQ(object->GetComponent<SkinSetter>(), setter);
    EXPECT_EQ(ModuleKinds(*setter), (std::vector<std::string>{"Material", "Camera"}));
    EXPECT_EQ(camera->BackgroundColor, Color(0.5f, 0, 0, 1));
    // The new module missed the setter's start, so it doesn't follow this change and keeps red's
    // ground colour.
    manager->ChangeSkin(1);
    EXPECT_EQ(camera->BackgroundColor, Color(0.5f, 0, 0, 1));
}

// A removed module stays subscribed; once its setter is gone the manager must not reach it.
TEST_F(SkinSetterTest, ARemovedModuleStillFollowsTheSkinButNotPastItsSetter) {
    // Counted before the setter exists, so that the check after its destruction shows whether its
    // handlers are gone.
    const std::size_t handlers = manager->OnActiveSkinChange.Count();
    const Engine::Ref<Engine::Camera> camera = Object("Eye")->AddComponent<Engine::Camera>();
    CameraExtensions::SkinSetBackgroundColorType(*camera, SKY);
    const Engine::Ref<SkinSetter> setter = camera->GetSceneObject().GetComponent<SkinSetter>();
    World().Step(Testing::TestWorld::FRAME_TIME);
    // The first call removes the module and the second finds none left. Removal doesn't
    // unsubscribe it, so the change below still colours the camera.
    EXPECT_TRUE(setter->RemoveModule<SkinSetterModuleCamera>());
    EXPECT_FALSE(setter->RemoveModule<SkinSetterModuleCamera>());
    manager->ChangeSkin(0);
    EXPECT_EQ(camera->BackgroundColor, Color(1, 0, 0, 1));
    World().Destroy(*setter);
    // The handler count is read after a step, which gives the destruction time to complete.
    World().Step(Testing::TestWorld::FRAME_TIME);
    EXPECT_EQ(manager->OnActiveSkinChange.Count(), handlers);
    manager->ChangeSkin(1);
    EXPECT_EQ(camera->BackgroundColor, Color(1, 0, 0, 1));
}

TEST_F(SkinSetterTest, GradientSpritesTakeTheStoredEndKeys) {
    Engine::Ref<Engine::SceneObject> object = Object("Backdrop");
    const Engine::Ref<Engine::SpriteRenderer> sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSharedMaterial(Engine::Ref<Engine::Material>(gradientShaded));
    object->AddComponent<SkinSetter>()->GetSkinSetterModuleSpriteGradient().SetGradientType(FOG);
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    // The first key gives the top colour and the last key the bottom one.
    EXPECT_EQ(sprite->Material().GetColor("_TopColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(sprite->Material().GetColor("_BottomColor"), Color(0, 0, 1, 1));
    // This edits the green skin's own gradient in place. A single key is both first and last, so
    // top and bottom come out equal, whatever its time of 0.3.
    green->GetGradient(FOG)->SetKeys({{Color(0.2f, 0.4f, 0.6f, 1), 0.3f}}, {});
    manager->ChangeSkin(1);
    EXPECT_EQ(sprite->Material().GetColor("_TopColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(sprite->Material().GetColor("_BottomColor"), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(SkinSetterTest, SpritesFollowingBlendsLoseTheirSpriteWhileNormalOnesSwap) {
    Engine::Sprite icon;
    red->SetSprite(ICON, Engine::Ref<Engine::Sprite>(icon));
    manager->SetLerpTime(1.0f);
    const Engine::Ref<Engine::SpriteRenderer> normal = Object("Normal")->AddComponent<Engine::SpriteRenderer>();
    const Engine::Ref<Engine::SpriteRenderer> blended = Object("Blended")->AddComponent<Engine::SpriteRenderer>();
    normal->GetSceneObject().AddComponent<SkinSetter>()->GetSkinSetterModuleSpriteRenderer().SetSpriteType(ICON);
    SkinSetterModuleSpriteRenderer& module =
        blended->GetSceneObject().AddComponent<SkinSetter>()->GetSkinSetterModuleSpriteRenderer();
    // Blended skins carry no sprites, so a module that follows the blend has nothing to show.
    module.SetSkinChangeType(SkinChangeType::Lerp);
    module.SetSpriteType(ICON);
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    EXPECT_EQ(normal->GetSprite(), Engine::Ref<Engine::Sprite>(icon));
    // The icon is put on by hand so that the next change has something to remove.
    blended->SetSprite(Engine::Ref<Engine::Sprite>(icon));
    manager->ChangeSkin(1);
    EXPECT_FALSE(blended->GetSprite());
    // The normal sprite is empty for another reason: the green skin has no icon of its own.
    EXPECT_FALSE(normal->GetSprite());
}

TEST_F(SkinSetterTest, TextOutlinesTakeRoundedClampedBytes) {
    // Each channel is scaled by 255, rounded and kept within a byte: 0.5 gives 127.5 and so 128,
    // 1.5 gives 255, -0.2 gives 0, and 0.1 gives 25.5 and so 26.
    red->SetColor(GROUND, {0.5f, 1.5f, -0.2f, 0.1f});
    const Engine::Ref<Engine::Text> text = Object("Label")->AddComponent<Engine::Text>();
    text->GetSceneObject().AddComponent<SkinSetter>()->GetSkinSetterModuleText().SetOutlineColorType(GROUND);
    World().Step(Testing::TestWorld::FRAME_TIME);
    manager->ChangeSkin(0);
    EXPECT_EQ(text->OutlineColor(), Engine::Color32(128, 255, 0, 26));
}

TEST_F(SkinSetterTest, AGroupTogglesItsGraphicsBetweenTwoTags) {
    Engine::Ref<Engine::SceneObject> root = Object("Panel");
    const Engine::Ref<Engine::Image> first = Object("First")->AddComponent<Engine::Image>();
    const Engine::Ref<Engine::Image> second = Object("Second")->AddComponent<Engine::Image>();
    first->GetTransform().SetParent(&root->GetTransform(), false);
    second->GetTransform().SetParent(&root->GetTransform(), false);
    GraphicExtensions::SkinSetColorType(*first, SKY);
    // "Sea" is neither of the group's two tags, so the test also covers a graphic that starts
    // outside the pair.
    GraphicExtensions::SkinSetColorType(*second, SkinTag("Sea", SkinTag::SkinTagType::Color));
    second->GetSceneObject().SetActive(false);
    const Engine::Ref<SkinSetterGroupGraphic> group = root->AddComponent<SkinSetterGroupGraphic>();
    group->skinColorTypeOne = SKY;
    group->skinColorTypeTwo = GROUND;
    // Initialize gathers the setters below the panel, so it runs after the children are parented
    // and tagged. The inactive second image counts as well, which makes two targets.
    group->Initialize();
    ASSERT_EQ(group->TargetsSkinSetters().size(), 2u);
    manager->ChangeSkin(0);
    // The first image wears tag one and moves to tag two. The second, though inactive and tagged
    // "Sea", ends on tag two as well.
    group->Toggle();
    EXPECT_EQ(first->GetColor(), Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(second->GetSceneObject().GetComponent<SkinSetter>()->GetSkinSetterModuleGraphic().ColorType() ==
                GROUND);
    group->Toggle();
    EXPECT_EQ(first->GetColor(), Color(1, 0, 0, 1));
}

TEST_F(SkinSetterTest, FogSamplesTheGradientAtOneMinusTheRelativeHeight) {
    const Engine::Ref<SkinColorSetterFogBehaviour> fog = Object("Fog")->AddComponent<SkinColorSetterFogBehaviour>();
    Engine::RenderSystem& render = *World().GetSystem<Engine::RenderSystem>();
    // Fog is on as soon as the behaviour exists, before it has been given a skin.
    EXPECT_TRUE(render.GetSceneSettings().Fog);
    fog->FogCT = FOG;
    fog->ChangeSkin(red);
    // The starting height is 0.5, and 1 - 0.5 is again 0.5, the middle of the gradient. A height
    // of 1 samples at 0, which is the red end.
    EXPECT_EQ(render.GetSceneSettings().FogColor, red->GetGradient(FOG)->Evaluate(0.5f));
    fog->SetFogColorGradientRelativeHeight(1.0f);
    fog->ChangeSkin(red);
    EXPECT_EQ(render.GetSceneSettings().FogColor, Color(1, 0, 0, 1));
    // An empty skin leaves the fog colour as it was.
    fog->ChangeSkin({});
    EXPECT_EQ(render.GetSceneSettings().FogColor, Color(1, 0, 0, 1));
}

TEST_F(SkinSetterTest, TheColorizerSetsTheGeneratedObjectsOwnBaseColour) {
    const Engine::Ref<MaterialColorizer> colorizer = Object("Colorizer")->AddComponent<MaterialColorizer>();
    Engine::Ref<Engine::SceneObject> pixel = Object("Pixel");
    const Engine::Ref<Engine::MeshRenderer> renderer = pixel->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Ref<Engine::Material>(plain));
    // Bytes become fractions of 255, so 51 gives 0.2. The colour lands on the renderer's own
    // instance and the shared material stays grey.
    colorizer->Colorize(Engine::Color32(255, 0, 51, 255), pixel);
    EXPECT_EQ(renderer->Material().GetColor("_BaseColor"), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(plain.GetColor("_BaseColor"), Color(0.5f, 0.5f, 0.5f, 1));
    colorizer->Colorize(Engine::Color32(1, 2, 3, 4), Object("Bare"));  // nothing to colour
}

TEST(ColorExtensionsTest, NormalBlendWeighsBothColoursByTheOverlaysAlphaIncludingAlpha) {
    // Each colour is weighed by its own alpha, and the base also by 1 - 0.25, what the overlay
    // leaves. Red is 1 * 0.5 * 0.75 = 0.375 and blue 1 * 0.25 = 0.25. Alpha goes through the same
    // sum: 0.1875 + 0.0625 = 0.25.
    const Color blended = ColorExtensions::NormalBlend({1, 0, 0, 0.5f}, {0, 0, 1, 0.25f});
    EXPECT_FLOAT_EQ(blended.r, 0.375f);
    EXPECT_FLOAT_EQ(blended.b, 0.25f);
    EXPECT_FLOAT_EQ(blended.a, 0.5f * 0.5f * 0.75f + 0.25f * 0.25f);
    // The map sorts by key, so the values come out as "a", "b" although "b" is listed first.
    const std::map<int, std::string> names{{2, "b"}, {1, "a"}};
    EXPECT_EQ(ColorExtensions::ValuesToArray(names), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
