/*
 * Pins down when a renderer stops drawing with a shared material and gets a copy of its own. The
 * fixture supplies two materials and renderers that start out on the first; the tests then call
 * Material() or Materials(), which make the copies, and compare the result with the shared asset.
 * They also follow a copy to its end, when the material is replaced or the renderer destroyed. A
 * last test covers the colour table of a material by itself.
 */
#include "engine/core/MissingReferenceError.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::Ref;

class MaterialInstanceTest : public ::testing::Test {
protected:
    // The two materials differ in name and transparency, so a test can tell from a copy which
    // asset it was made from.
    MaterialInstanceTest() {
        wood.SetName("Wood");
        wood.Shader = "Standard";
        wood.SetColor("_BaseColor", Color::Red());
        glass.SetName("Glass");
        glass.Transparent = true;
    }

    // The component belongs to the world, so the returned reference is good until its scene object
    // is destroyed.
    MeshRenderer& NewRenderer(const char* name) {
        Ref<MeshRenderer> renderer = test.World().CreateObject(name)->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Ref<Material>(wood));
        return *renderer;
    }

    Testing::TestWorld test;
    Material wood;
    Material glass;
};

TEST_F(MaterialInstanceTest, FirstAccessCopiesTheSharedMaterialAndLaterAccessesReuseTheCopy) {
    MeshRenderer& renderer = NewRenderer("Crate");
    EXPECT_TRUE(renderer.SharedMaterial() == Ref<Material>(wood)) << "no copy before the first access";

    // This call has a side effect: it makes the copy and puts it in the slot. The check on
    // SharedMaterial() therefore has to come before it.
    Material& own = renderer.Material();
    EXPECT_NE(&own, &wood);
    EXPECT_EQ(own.GetName(), "Wood (Instance)");
    EXPECT_EQ(own.Shader, "Standard");
    EXPECT_EQ(own.GetColor("_BaseColor"), Color::Red());

    own.SetColor("_BaseColor", Color::Blue());
    EXPECT_EQ(wood.GetColor("_BaseColor"), Color::Red()) << "the asset is never written through the instance";
    EXPECT_EQ(&renderer.Material(), &own);
    EXPECT_TRUE(renderer.SharedMaterial() == Ref<Material>(own)) << "the renderer now draws with its copy";
}

TEST_F(MaterialInstanceTest, RenderersSharingAnAssetGetCopiesOfTheirOwn) {
    MeshRenderer& left = NewRenderer("Left");
    MeshRenderer& right = NewRenderer("Right");
    // Left's copy is written before right has one. Right copies the asset later and still finds
    // red, which shows the write did not reach the shared material.
    left.Material().SetColor("_BaseColor", Color::Green());
    EXPECT_NE(&left.Material(), &right.Material());
    EXPECT_EQ(right.Material().GetColor("_BaseColor"), Color::Red());
}

TEST_F(MaterialInstanceTest, ReplacingTheSharedMaterialDropsTheCopy) {
    MeshRenderer& renderer = NewRenderer("Door");
    // A Ref can be asked afterwards whether its object still exists. A plain reference would
    // dangle once the copy is dropped.
    Ref<Material> copy(renderer.Material());
    renderer.SetSharedMaterial(Ref<Material>(glass));

    EXPECT_FALSE(copy) << "the old copy tests as absent";
    EXPECT_TRUE(renderer.SharedMaterial() == Ref<Material>(glass));
    EXPECT_TRUE(renderer.Material().Transparent) << "a new copy of the new asset";
    EXPECT_EQ(renderer.Material().GetName(), "Glass (Instance)");
}

TEST_F(MaterialInstanceTest, TheCopyDiesWithItsRenderer) {
    MeshRenderer& renderer = NewRenderer("Crate");
    Ref<Material> copy(renderer.Material());
    test.World().Destroy(renderer.GetSceneObject());
    // Stepping a frame before the check means the copy need not be gone the moment Destroy
    // returns.
    test.Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(wood.IsAlive());
}

TEST_F(MaterialInstanceTest, EverySlotGetsItsOwnCopy) {
    MeshRenderer& renderer = NewRenderer("Window");
    renderer.SetSharedMaterials({Ref<Material>(wood), Ref<Material>(glass)});
    std::vector<Ref<Material>> copies = renderer.Materials();
    // A fatal assertion, since the lines below index both elements.
    ASSERT_EQ(copies.size(), 2u);
    // Material() stands for slot 0, and it must hand back the copy Materials() already made rather
    // than a second one.
    EXPECT_TRUE(copies[0] == Ref<Material>(renderer.Material()));
    EXPECT_TRUE(copies[1]->Transparent);
    EXPECT_FALSE(copies[1] == Ref<Material>(glass));
    EXPECT_TRUE(renderer.SharedMaterials()[1] == copies[1]);
}

TEST_F(MaterialInstanceTest, ARendererWithoutAMaterialNamesItselfWhenAskedForOne) {
    Ref<MeshRenderer> renderer = test.World().CreateObject("Bare")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->SharedMaterial());
    // Reading the shared material of an empty slot just gives an absent Ref, but asking for an own
    // copy throws, as there is nothing to copy. The message must name the object, the component
    // type and the slot.
    EXPECT_THAT([&] { renderer->Material(); },
                ::testing::ThrowsMessage<Engine::MissingReferenceError>(
                    ::testing::HasSubstr("'Bare (MeshRenderer)' has no material in slot 0")));
}

TEST(MaterialTest, ColoursAreFoundByNameAndAddedWhenWritten) {
    Material material;
    EXPECT_FALSE(material.HasProperty("_EmissionColor"));
    // An unwritten colour reads as clear, so HasProperty is what tells it apart from a colour set
    // to clear.
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Clear());
    material.SetColor("_EmissionColor", Color::Yellow());
    material.SetColor("_EmissionColor", Color::Cyan());
    EXPECT_TRUE(material.HasProperty("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Cyan());
    EXPECT_EQ(material.Colors().size(), 1u) << "writing again replaces the value";
}

}  // namespace
