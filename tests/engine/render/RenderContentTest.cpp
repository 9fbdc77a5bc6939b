/*
 * Checks that render components and materials written as JSON reach their fields, and that copies
 * keep them. The fixture fills a temporary content folder with three materials, a one-pixel
 * texture and a template, and opens a content library on that folder. ExpectProps holds the
 * expected values once and is run on the loaded template and on an instance of it, so a field lost
 * in loading or in copying fails the same check. The remaining tests cover materials on their own,
 * a renderer's private material instance and a content error.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::Material;
using Engine::Ref;
using Engine::SceneObject;

// Every render component, configured away from its defaults, in a small content folder.
class RenderContentTest : public ::testing::Test {
protected:
    // The library is built from the world and the folder, so both must be declared before it. The
    // files are written afterwards, in the constructor body, which works because no test loads one
    // before the body has finished.
    RenderContentTest() : library(test.World(), folder.Path()) {
        Write("materials/Wood.json", R"({"type": "Material", "Shader": "Standard",
            "Colors": [{"Name": "_BaseColor", "Value": "#FF0000"},
                       {"Name": "_EmissionColor", "Value": [0, 0, 0.5, 1]}]})");
        Write("materials/Glass.json", R"({"type": "Material", "Shader": "Standard", "Transparent": true})");
        Write("materials/Sky.json", R"({"type": "Material", "Shader": "Shader Graphs/Gradient",
            "Colors": [{"Name": "_TopColor", "Value": "#0000FF"}, {"Name": "_BottomColor", "Value": "#FFFFFF"}]})");
        const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
        // The image writer opens the file but does not create its folder, so the folder has to
        // exist first.
        std::filesystem::create_directories(folder.Path() / "textures");
        // One pixel of four channels; the last 4 is the row stride in bytes.
        stbi_write_png((folder.Path() / "textures/Dot.png").string().c_str(), 1, 1, 4, white.data(), 4);
        // The values differ from the defaults where possible, so a field that is not read shows
        // up. The trail's colour keys are listed with time 1 before time 0 to check sorting, and
        // the sparks' gradient leaves out its alpha keys to check that the default ones stay.
        Write("templates/Props.json", R"({"name": "Props", "components": [
            {"type": "MeshRenderer", "enabled": false, "Mesh": "Capsule",
             "materials": ["materials/Wood.json", "materials/Glass.json"]}],
          "children": [
            {"name": "Trail", "components": [{"type": "TrailRenderer", "materials": ["materials/Glass.json"],
              "Time": 0.5, "StartWidth": 0.2, "EndWidth": 0.0, "MinVertexDistance": 0.05, "Emitting": false,
              "ColorGradient": {"ColorKeys": [{"Color": "#0000FF", "Time": 1}, {"Color": "#FF0000", "Time": 0}],
                                "AlphaKeys": [{"Alpha": 1, "Time": 0}, {"Alpha": 0, "Time": 1}]}}]},
            {"name": "Sparks", "components": [
              {"type": "ParticleSystem", "Duration": 2, "Looping": false, "PlayOnAwake": false, "StartLifetime": 0.75,
               "StartColor": "#FFFF00", "ColorOverLifetimeEnabled": true,
               "ColorOverLifetime": {"ColorKeys": [{"Color": "#00FF00", "Time": 0}], "Mode": "Fixed"}},
              {"type": "ParticleSystemRenderer", "materials": ["materials/Wood.json"]}]},
            {"name": "Lamp", "components": [{"type": "Light", "Type": "Point", "color": "#FF8000",
              "Intensity": 2.5, "Range": 4}]},
            {"name": "Badge", "components": [{"type": "SpriteRenderer", "sprite": "textures/Dot.png",
              "color": [1, 1, 1, 0.5], "materials": ["materials/Sky.json"]}]}
          ]})");
    }

    void Write(const std::string& path, const std::string& text) const { folder.Write(path, text); }
    template <class T>
    static T& Part(const SceneObject& root, const char* child) {
        // Looks the child up by name and takes its component without checking either, so the child
        // must exist and carry a T.
        Engine::Transform* found = root.GetTransform().Find(child);
        return *found->GetSceneObject().GetComponent<T>().Get();
    }

    // The fields written in Props.json, on the template or on a copy of it.
    void ExpectProps(const SceneObject& props) {
        const auto& mesh = *props.GetComponent<Engine::MeshRenderer>().Get();
        EXPECT_FALSE(mesh.Enabled());
        EXPECT_EQ(mesh.Mesh, Engine::MeshRenderer::Primitive::Capsule);
        // A failed ASSERT leaves only this function, not the calling test; it guards the two
        // indexed reads below.
        ASSERT_EQ(mesh.MaterialCount(), 2u);
        // Loading the same path again has to give an equal reference, which is how the shared
        // asset is told from a private copy of the material.
        EXPECT_TRUE(mesh.SharedMaterials()[0] == wood());
        EXPECT_TRUE(mesh.SharedMaterials()[1] == library.LoadAsset<Material>("materials/Glass.json"));

        const auto& trail = Part<Engine::TrailRenderer>(props, "Trail");
        EXPECT_EQ(trail.Time, 0.5f);
        EXPECT_EQ(trail.StartWidth, 0.2f);
        EXPECT_EQ(trail.EndWidth, 0.0f);
        EXPECT_EQ(trail.MinVertexDistance, 0.05f);
        EXPECT_FALSE(trail.Emitting);
        EXPECT_EQ(trail.ColorGradient.ColorKeys().front().Color, Color::Red()) << "keys sorted by time";
        // Halfway from red at 0 to blue at 1 gives (0.5, 0, 0.5), and alpha falling from 1 to 0
        // gives 0.5.
        EXPECT_EQ(trail.ColorGradient.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 0.5f));

        const auto& sparks = Part<Engine::ParticleSystem>(props, "Sparks");
        EXPECT_EQ(sparks.Duration, 2.0f);
        EXPECT_FALSE(sparks.Looping);
        EXPECT_FALSE(sparks.PlayOnAwake);
        EXPECT_EQ(sparks.StartLifetime, 0.75f);
        EXPECT_EQ(sparks.StartColor, Color(1, 1, 0, 1));
        EXPECT_TRUE(sparks.ColorOverLifetimeEnabled);
        EXPECT_EQ(sparks.ColorOverLifetime.BlendMode(), Gradient::Mode::Fixed);
        // A single key covers the whole range, so any time after it gives the same green.
        EXPECT_EQ(sparks.ColorOverLifetime.Evaluate(0.7f), Color::Green());
        EXPECT_EQ(sparks.ColorOverLifetime.AlphaKeys(), Gradient().AlphaKeys()) << "absent keys keep the default";
        EXPECT_FALSE(sparks.ColorBySpeedEnabled);
        EXPECT_TRUE(Part<Engine::ParticleSystemRenderer>(props, "Sparks").SharedMaterial() == wood());

        const auto& lamp = Part<Engine::Light>(props, "Lamp");
        EXPECT_EQ(lamp.Type, Engine::Light::Kind::Point);
        // #FF8000 is 255, 128, 0. Going through Color32 gives the same rounding as the file's
        // value, where a literal 0.5 would not be equal to 128 / 255.
        EXPECT_EQ(lamp.GetColor(), Color(Engine::Color32(255, 128, 0, 255)));
        EXPECT_EQ(lamp.Intensity, 2.5f);
        EXPECT_EQ(lamp.Range, 4.0f);

        const auto& badge = Part<Engine::SpriteRenderer>(props, "Badge");
        EXPECT_TRUE(badge.GetSprite() == library.LoadSprite("textures/Dot.png"));
        EXPECT_EQ(badge.GetColor(), Color(1, 1, 1, 0.5f));
        EXPECT_EQ(badge.SharedMaterial()->Shader, "Shader Graphs/Gradient");
    }

    Ref<Material> wood() { return library.LoadAsset<Material>("materials/Wood.json"); }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

TEST_F(RenderContentTest, MaterialsLoadAsDataAssets) {
    Ref<Material> material = wood();
    EXPECT_EQ(material->GetName(), "Wood");
    EXPECT_EQ(material->Shader, "Standard");
    EXPECT_FALSE(material->Transparent);
    EXPECT_EQ(material->GetColor("_BaseColor"), Color::Red());
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0, 0, 0.5f, 1));
    EXPECT_TRUE(library.LoadAsset<Material>("materials/Glass.json")->Transparent);
}

TEST_F(RenderContentTest, EveryComponentLoadsItsFields) { ExpectProps(*library.LoadTemplate("templates/Props.json")); }

TEST_F(RenderContentTest, ACopyKeepsEveryFieldAndSharesTheAssets) {
    Ref<SceneObject> copy = test.World().Instantiate(*library.LoadTemplate("templates/Props.json"));
    ExpectProps(*copy);
}

TEST_F(RenderContentTest, ACopyDrawsWithTheAssetNotWithTheOriginalsInstance) {
    Ref<SceneObject> original = test.World().Instantiate(*library.LoadTemplate("templates/Props.json"));
    // Material() gives this renderer an instance of its own, so the blue goes there and the asset
    // stays red.
    original->GetComponent<Engine::MeshRenderer>()->Material().SetColor("_BaseColor", Color::Blue());
    Ref<SceneObject> copy = test.World().Instantiate(*original);
    // The copy is made from the changed original, yet must point at the asset; otherwise two
    // renderers would share one private instance and recolouring one would recolour both.
    EXPECT_TRUE(copy->GetComponent<Engine::MeshRenderer>()->SharedMaterial() == wood());
}

TEST_F(RenderContentTest, AColourListedTwiceIsAContentError) {
    // This file is written by the test itself, so the broken material cannot disturb the others.
    // The two entries differ in value, so neither could be dropped without losing something.
    Write("materials/Twice.json", R"({"type": "Material", "Colors": [{"Name": "_BaseColor", "Value": "#FF0000"},
                                                                    {"Name": "_BaseColor", "Value": "#00FF00"}]})");
    try {
        library.LoadAsset<Material>("materials/Twice.json");
        ADD_FAILURE() << "the load threw nothing";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        // The message must name both the file and the repeated colour, so that an author can find
        // the entry.
        EXPECT_NE(message.find(library.DisplayName("materials/Twice.json")), std::string::npos) << message;
        EXPECT_NE(message.find("\"_BaseColor\" is listed twice"), std::string::npos) << message;
    }
}

}  // namespace
