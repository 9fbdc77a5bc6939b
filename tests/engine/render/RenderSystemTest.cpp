/*
 * Checks what the render system puts into a frame: which camera it uses, which meshes it keeps and
 * in what order, and how materials, lights, trails and overlays end up in the frame's data. Most
 * tests run without a graphics device: a backend that merely counts is installed, the world is
 * stepped, and the frame is read back from the render system. Scene changes therefore show up once
 * another frame has been stepped. The last tests count memory allocations while a settled scene
 * keeps running, first with the counting backend and then with the OpenGL one.
 */
#include "support/AllocationCounter.h"

#include "OffscreenRender.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Gradient.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backends/GlRenderBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::MeshRenderer;
using Engine::Ref;
using Engine::RenderFrame;
using Engine::Vector3;

// Keeps what it was handed, so a test can look at the frames the system built.
class RecordingBackend : public Engine::IRenderBackend {
public:
    int Frames = 0;
    // The frame itself is not stored here; tests read it from the render system's LastFrame. The
    // instance total shows that a backend fills in the statistics.
    void Draw(const RenderFrame& frame, Engine::FrameStats& stats) override {
        ++Frames;
        stats.Instances = static_cast<int>(frame.Opaque.size() + frame.TransparentMeshes.size());
    }
    // There are no pixels to give, so the size is set to zero along with the emptied buffer and
    // the two agree.
    void ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override {
        width = height = 0;
        rgba.clear();
    }
};

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = &Engine::RenderSystem::Install(World());
        auto made = std::make_unique<RecordingBackend>();
        // Taken before the move, since the render system owns the backend from SetBackend on.
        backend = made.get();
        render->SetBackend(std::move(made));
        // Twice as wide as high, so the aspect ratio is 2; the tests of the camera's projection
        // and of the overlay's screen size rely on these numbers.
        render->SetViewport(200, 100);
    }

    Engine::World& World() { return test.World(); }

    Engine::Camera& AddCamera(const std::string& name, Vector3 position, const std::string& tag = "Untagged") {
        Ref<Engine::SceneObject> object = World().CreateObject(name);
        object->SetTag(tag);
        object->GetTransform().SetPosition(position);
        return *object->AddComponent<Engine::Camera>();
    }

    MeshRenderer& AddMesh(Vector3 position, Engine::Material* material = nullptr,
                          MeshRenderer::Primitive mesh = MeshRenderer::Primitive::Box) {
        Ref<Engine::SceneObject> object = World().CreateObject("Mesh");
        object->GetTransform().SetPosition(position);
        MeshRenderer& renderer = *object->AddComponent<MeshRenderer>();
        renderer.Mesh = mesh;
        // Without a material the renderer is left as created, which the colour test uses to check
        // the plain white fallback.
        if (material) renderer.SetSharedMaterial(Ref<Engine::Material>(material));
        return renderer;
    }

    Engine::Material& NewMaterial(bool transparent, const std::string& shader = "Standard") {
        materials.push_back(std::make_unique<Engine::Material>());
        materials.back()->Transparent = transparent;
        materials.back()->Shader = shader;
        return *materials.back();
    }

    // Steps the world once and gives the frame that step built. A test that changes a material or
    // an object has to call it again to see the effect.
    const RenderFrame& Frame() {
        test.Frames(1);
        return render->LastFrame();
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    Engine::RenderSystem* render = nullptr;
    RecordingBackend* backend = nullptr;
    // Renderers are given pointers to these materials, so they are held by unique_ptr and keep
    // their addresses as the list grows.
    std::vector<std::unique_ptr<Engine::Material>> materials;
};

// Uses a world of its own, because SetUp has already given the fixture's world a backend. Without
// one, stepping counts no rendered frames and a screenshot throws. The fixture's system then shows
// the opposite, two frames stepped and two drawn.
TEST_F(RenderSystemTest, WithoutABackendTheRenderStepDoesNothing) {
    Engine::World world;
    Engine::RenderSystem& headless = Engine::RenderSystem::Install(world);
    EXPECT_EQ(&Engine::RenderSystem::Install(world), &headless) << "installed once";
    EXPECT_EQ(Engine::RenderSystem::Find(world), &headless);
    world.Step(1.0f / 60);
    EXPECT_EQ(headless.RenderedFrames(), 0u);
    EXPECT_EQ(headless.ViewportWidth(), 540) << "the project's window size until set";
    EXPECT_THROW(headless.SaveScreenshot("never.png"), std::logic_error);

    test.Frames(2);
    EXPECT_EQ(backend->Frames, 2);
    EXPECT_EQ(render->RenderedFrames(), 2u);
}

// The tagged camera wins although it was created last. The test then takes cameras away in three
// ways, by disabling the component, deactivating the object and destroying it, and the choice
// falls to the next live one in order of creation. With none left a frame is still built, but
// without a camera.
TEST_F(RenderSystemTest, DrawsWithTheLiveMainCameraElseTheFirstLiveOne) {
    Engine::Camera& first = AddCamera("First", {0, 0, 0});
    Engine::Camera& second = AddCamera("Second", {0, 0, 0});
    EXPECT_EQ(render->DrawingCamera(), &first);
    Engine::Camera& main = AddCamera("Main", {0, 0, 0}, "MainCamera");
    EXPECT_EQ(render->DrawingCamera(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(render->DrawingCamera(), &first);
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(render->DrawingCamera(), &second);
    World().Destroy(second.GetSceneObject());
    test.Frames(1);
    EXPECT_EQ(render->DrawingCamera(), nullptr);
    EXPECT_FALSE(Frame().HasCamera);
}

TEST_F(RenderSystemTest, OpaqueMeshesComeGroupedAndTransparentOnesBackToFront) {
    AddCamera("Camera", {0, 0, 0});
    Engine::Material& glass = NewMaterial(true);
    Engine::Material& wood = NewMaterial(false);
    // The depths are deliberately out of order, so neither the order of creation nor its reverse
    // could pass for the sorted result.
    const std::array<float, 4> depths = {6, 12, 3, 9};
    for (float depth : depths) AddMesh({0, 0, depth}, &glass);
    // Sphere, box, sphere: left in this order the two spheres would be apart. Grouping by mesh
    // puts them next to each other, after the box.
    AddMesh({0, 0, 5}, &wood, MeshRenderer::Primitive::Sphere);
    AddMesh({1, 0, 5}, &wood, MeshRenderer::Primitive::Box);
    AddMesh({2, 0, 5}, &wood, MeshRenderer::Primitive::Sphere);
    const RenderFrame& frame = Frame();

    ASSERT_EQ(frame.Opaque.size(), 3u);
    EXPECT_EQ(frame.Opaque[0].Mesh, MeshRenderer::Primitive::Box);
    EXPECT_EQ(frame.Opaque[1].Mesh, MeshRenderer::Primitive::Sphere);
    EXPECT_EQ(frame.Opaque[2].Mesh, MeshRenderer::Primitive::Sphere);
    ASSERT_EQ(frame.Transparent.size(), 4u);
    const std::array<float, 4> backToFront = {12, 9, 6, 3};
    for (std::size_t i = 0; i < backToFront.size(); ++i) {
        EXPECT_FLOAT_EQ(frame.Transparent[i].Depth, backToFront[i]);
        // Each sorted entry points into TransparentMeshes by index. The camera is at the origin
        // looking along +Z, so the z of the model matrix's translation column equals the depth,
        // which shows that each index still belongs to its depth.
        EXPECT_FLOAT_EQ(frame.TransparentMeshes[frame.Transparent[i].Index].Model.GetColumn(3).z, backToFront[i]);
    }
}

// The pass is chosen from the current material in each frame, so replacing the material is enough
// to move the renderer. The same mesh leaves the opaque list and appears once among the
// transparent ones with the new material's alpha.
TEST_F(RenderSystemTest, AMaterialSwitchedToATransparentOneMovesItsRendererToTheTransparentPass) {
    AddCamera("Camera", {0, 0, 0});
    Engine::Material& solid = NewMaterial(false);
    solid.SetColor("_BaseColor", {1, 0, 0, 1});
    Engine::Material& faded = NewMaterial(true);
    faded.SetColor("_BaseColor", {1, 1, 1, 0.25f});
    MeshRenderer& obstacle = AddMesh({0, 0, 5}, &solid);
    EXPECT_EQ(Frame().Opaque.size(), 1u);
    obstacle.SetSharedMaterial(Ref<Engine::Material>(&faded));
    const RenderFrame& frame = Frame();
    EXPECT_TRUE(frame.Opaque.empty());
    ASSERT_EQ(frame.TransparentMeshes.size(), 1u);
    EXPECT_FLOAT_EQ(frame.TransparentMeshes[0].ColorA.a, 0.25f);
}

TEST_F(RenderSystemTest, MaterialsGiveTheColoursOfTheirShader) {
    AddCamera("Camera", {0, 0, 0});
    Engine::Material& lit = NewMaterial(false);
    lit.SetColor("_BaseColor", {0.1f, 0.2f, 0.3f, 1});
    lit.SetColor("_EmissionColor", {0.4f, 0.5f, 0.6f, 1});
    Engine::Material& gradient = NewMaterial(false, Engine::RenderSystem::GRADIENT_SHADER);
    gradient.SetColor("_TopColor", {1, 0, 0, 1});
    gradient.SetColor("_BottomColor", {0, 0, 1, 1});
    AddMesh({0, 0, 5}, &lit);
    AddMesh({0, 0, 6}, &gradient);
    AddMesh({0, 0, 7});  // no material: plain white
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.Opaque.size(), 3u);
    EXPECT_EQ(frame.Opaque[0].ColorA, (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
    // ColorB has two uses for a lit mesh: its rgb is the emission and its alpha the gloss. The
    // emission's own alpha of 1 is dropped, and 0 stands there because no specular colour is set.
    EXPECT_EQ(frame.Opaque[0].ColorB, (Engine::Color{0.4f, 0.5f, 0.6f, 0})) << "the emission, and no gloss";
    EXPECT_EQ(frame.Opaque[1].ColorA, Engine::Color::White());
    // The gradient mesh was created second but comes last, since meshes are grouped by shading
    // before they are drawn.
    EXPECT_EQ(frame.Opaque[2].Shader, RenderFrame::Shading::Gradient) << "grouped after the lit ones";
    EXPECT_EQ(frame.Opaque[2].ColorA, Engine::Color::Red());
    EXPECT_EQ(frame.Opaque[2].ColorB, Engine::Color::Blue());

    // The specular colour turns the first mesh from lit to glossy. It now sorts behind the mesh
    // without a material, so the order is white, glossy, gradient, and the glossy one is at index
    // 1.
    lit.SetColor("_SpecColor", {0.6f, 0.6f, 0.6f, 1});
    const RenderFrame& glossy = Frame();
    ASSERT_EQ(glossy.Opaque.size(), 3u);
    EXPECT_EQ(glossy.Opaque[1].Shader, RenderFrame::Shading::Glossy) << "grouped between the lit and the gradient";
    EXPECT_FLOAT_EQ(glossy.Opaque[1].ColorB.a, 0.6f) << "a grey specular colour is the gloss";
}

TEST_F(RenderSystemTest, MeshesOutsideTheViewAreLeftOut) {
    AddCamera("Camera", {0, 0, 0});
    AddMesh({0, 0, 10});
    AddMesh({0, 0, -10});    // behind
    AddMesh({100, 0, 10});   // far to the side
    AddMesh({0, 0, 2000});   // past the far plane
    AddMesh({0, 0, -0.5f});  // behind, but the box reaches past the near plane
    // The two that stay are the first mesh, straight ahead, and the last, which lies across the
    // camera.
    EXPECT_EQ(Frame().Opaque.size(), 2u);
}

TEST_F(RenderSystemTest, AMeshStretchedIntoTheViewIsKept) {
    AddCamera("Camera", {0, 0, 0});
    // Their centres are far out of the view; stretched fifty times, each box reaches into it.
    AddMesh({30, 0, 10}).GetTransform().SetLocalScale({50, 1, 1});
    AddMesh({0, 30, 10}).GetTransform().SetLocalScale({1, 50, 1});
    AddMesh({-30, 0, 10});  // as far out, not stretched
    EXPECT_EQ(Frame().Opaque.size(), 2u);
}

// A trail moved along x: its newest point is wide and red, its oldest narrow and blue.
TEST_F(RenderSystemTest, ATrailsColourAndWidthRunFromItsNewestPoint) {
    AddCamera("Camera", {0, 0, 0});
    Ref<Engine::SceneObject> arrow = World().CreateObject("Arrow");
    Engine::TrailRenderer& trail = *arrow->AddComponent<Engine::TrailRenderer>();
    trail.StartWidth = 2.0f;
    trail.EndWidth = 0.5f;
    trail.ColorGradient = Engine::Gradient({{Engine::Color::Red(), 0}, {Engine::Color::Blue(), 1}}, {{1, 0}, {1, 1}});
    // Seven frames at x = -3, -2.5 and so on up to 0 leave one trail point each, which is the
    // count expected below.
    for (int step = 0; step <= 6; ++step) {
        arrow->GetTransform().SetPosition({-3.0f + 0.5f * static_cast<float>(step), 0, 10});
        test.Frames(1);
    }
    ASSERT_EQ(trail.PositionCount(), 7u);
    const RenderFrame& frame = render->LastFrame();
    ASSERT_FALSE(frame.WorldVertices.empty());

    // Collects the ribbon's lowest and highest y at one place along it, and the tints found there.
    // The bounds start far outside the scene, so the first vertex replaces both.
    struct Across {
        float Low = 1e9f, High = -1e9f;
        std::vector<Engine::Color32> Tints;
    };
    // The ribbon's corners at the oldest point (x = -3) and at the newest (x = 0).
    Across oldest, newest;
    for (const RenderFrame::WorldVertex& vertex : frame.WorldVertices) {
        // Vertices are sorted by x, as the trail runs along that axis; those of the points in
        // between match neither end and are skipped.
        Across* at = std::abs(vertex.Position.x + 3.0f) < 1e-3f ? &oldest
                     : std::abs(vertex.Position.x) < 1e-3f      ? &newest
                                                                : nullptr;
        if (!at) continue;
        at->Low = std::min(at->Low, vertex.Position.y);
        at->High = std::max(at->High, vertex.Position.y);
        at->Tints.push_back(vertex.Tint);
    }
    ASSERT_FALSE(newest.Tints.empty());
    ASSERT_FALSE(oldest.Tints.empty());
    // The camera looks along +Z and the trail runs along x, so its width spreads in y, and the
    // highest y less the lowest is the full width.
    EXPECT_NEAR(newest.High - newest.Low, 2.0f, 1e-3f);
    EXPECT_NEAR(oldest.High - oldest.Low, 0.5f, 1e-3f);
    for (const Engine::Color32& tint : newest.Tints) EXPECT_EQ(tint, (Engine::Color32{255, 0, 0, 255}));
    for (const Engine::Color32& tint : oldest.Tints) EXPECT_EQ(tint, (Engine::Color32{0, 0, 255, 255}));
}

TEST_F(RenderSystemTest, TheFrameCarriesTheLightTheSceneAndTheCamera) {
    Engine::Camera& camera = AddCamera("Camera", {1, 2, 3});
    camera.BackgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Ref<Engine::SceneObject> point = World().CreateObject("Lamp");
    // The point light is created before the directional one, so taking simply the first light
    // would give the wrong direction and colour.
    point->AddComponent<Engine::Light>()->Type = Engine::Light::Kind::Point;
    Ref<Engine::SceneObject> sun = World().CreateObject("Sun");
    // Light travels along +Z turned by the rotation; 90 degrees about x turns that to straight
    // down, y = -1.
    sun->GetTransform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    Engine::Light& light = *sun->AddComponent<Engine::Light>();
    light.SetColor({1, 0.5f, 0.5f, 1});
    light.Intensity = 2;
    Engine::SceneSettings settings;
    settings.Fog = true;
    settings.FogEndDistance = 80;
    settings.AmbientLight = {0.3f, 0.3f, 0.3f, 1};
    render->SetSceneSettings(settings);
    const RenderFrame& frame = Frame();

    EXPECT_EQ(frame.Width, 200);
    EXPECT_EQ(frame.Height, 100);
    EXPECT_EQ(frame.Background, camera.BackgroundColor);
    EXPECT_NEAR(frame.LightDirection.y, -1, 1e-5f) << "the directional light, turned to shine down";
    // The colour is multiplied by the intensity, alpha included: (1, 0.5, 0.5, 1) times 2 gives
    // (2, 1, 1, 2), so values above 1 are kept and not clamped.
    EXPECT_EQ(frame.LightColor, (Engine::Color{2, 1, 1, 2}));
    EXPECT_EQ(frame.Ambient, settings.AmbientLight);
    EXPECT_TRUE(frame.Fog);
    EXPECT_EQ(frame.FogEnd, 80);
    EXPECT_EQ(frame.View, camera.ViewMatrix());
    // The aspect ratio comes from the viewport, 200 / 100 = 2.
    EXPECT_EQ(frame.Projection, camera.ProjectionMatrix(2.0f));
}

// An overlay source that writes its id into a list shared between sources, so the list shows who
// was called and in what order. It adds one triangle per call. The list is held by reference and
// has to outlive the source.
class CountingSource : public Engine::IOverlaySource {
public:
    explicit CountingSource(std::vector<int>& drawOrder, int sourceId) : order(drawOrder), id(sourceId) {}
    void FillOverlay(Engine::OverlayDrawList& list, Engine::Vector2 screen) override {
        order.push_back(id);
        // Expects the viewport to be 200 x 100, so a test with another viewport has to set that
        // size before drawing this source.
        EXPECT_EQ(screen, (Engine::Vector2{200, 100}));
        Engine::UiVertex triangle[3];
        list.AddTriangles(triangle);
    }

private:
    std::vector<int>& order;
    int id;
};

TEST_F(RenderSystemTest, OverlaySourcesFillTheOverlayInTheOrderAddedUntilRemoved) {
    std::vector<int> order;
    CountingSource first(order, 1), second(order, 2);
    render->AddOverlaySource(first);
    render->AddOverlaySource(second);
    render->AddOverlaySource(first);  // already there: still drawn once, first
    const RenderFrame& frame = Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_NE(frame.Overlay, nullptr) << "drawn also without a camera";
    // Two sources with one triangle each give 6 vertices; the source added twice would make it 9
    // if it were called twice.
    EXPECT_EQ(frame.Overlay->Vertices().size(), 6u);
    render->RemoveOverlaySource(first);
    Frame();
    // The order list keeps growing over the frames: 1 and 2 from the first, then 2 alone from the
    // frame after the removal.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    render->RemoveOverlaySource(second);
    // With the last source gone the frame has no overlay at all, rather than an empty one.
    EXPECT_EQ(Frame().Overlay, nullptr);
}

TEST_F(RenderSystemTest, ASteadyFrameAllocatesNothing) {
    AddCamera("Camera", {0, 2, -10});
    Engine::Material& solid = NewMaterial(false);
    Engine::Material& glass = NewMaterial(true);
    // Fifty meshes in a grid of ten by five, mixing two materials and two shapes, so that both the
    // grouping of opaque meshes and the sorting of transparent ones have work to do in each frame.
    for (int i = 0; i < 50; ++i)
        AddMesh({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) * 3}, i % 3 == 0 ? &glass : &solid,
                i % 2 == 0 ? MeshRenderer::Primitive::Box : MeshRenderer::Primitive::Sphere);
    Engine::Texture2D texture(2, 2);
    Engine::Sprite sprite{Ref<Engine::Texture2D>(&texture)};
    World().CreateObject("Sprite")->AddComponent<Engine::SpriteRenderer>()->SetSprite(Ref<Engine::Sprite>(&sprite));
    Ref<Engine::SceneObject> emitter = World().CreateObject("Sparks");
    Engine::ParticleSystem& sparks = *emitter->AddComponent<Engine::ParticleSystem>();
    sparks.MaxParticles = 100;
    sparks.EmissionRate = 60;
    std::vector<int> order;
    CountingSource overlay(order, 1);
    render->AddOverlaySource(overlay);
    // Buffers may grow while the scene fills up, so these frames are run before the counting
    // starts.
    test.Frames(120);  // the emitter is full: 100 particles live
    // The overlay source adds an entry per frame, and a growing vector would be counted as an
    // allocation. The list holds 120 entries by now and gets 20 more, which fits into 200.
    order.reserve(200);
    const long allocations = Testing::AllocationCounter::During([&] { test.Frames(20); });
    EXPECT_EQ(allocations, 0);
    // Guards against passing for the wrong reason: a frame with nothing in it would not allocate
    // either.
    EXPECT_GT(render->LastFrame().Geometries.size(), 1u) << "the sprite and the particles were drawn";
}

// The same through the OpenGL backend: uploads and draws reuse their buffers.
class GlSteadyFrameTest : public Testing::OffscreenRenderTest {};

TEST_F(GlSteadyFrameTest, ASteadyDrawnFrameAllocatesNothing) {
    AddCamera({0, 2, -10});
    AddLight({40, 20, 0});
    // Each mesh has a material of its own, and every fifth one is transparent, so 6 of the 30 go
    // through the transparent pass.
    for (int i = 0; i < 30; ++i)
        AddMesh(i % 2 == 0 ? MeshRenderer::Primitive::Box : MeshRenderer::Primitive::Capsule,
                {static_cast<float>(i % 6) - 3, 0, static_cast<float>(i / 6) * 2},
                NewMaterial({0.5f, 0.5f, 0.5f, 1}, i % 5 == 0));
    Engine::Texture2D texture(4, 4);
    texture.Apply();
    Engine::Sprite sprite{Ref<Engine::Texture2D>(&texture)};
    World().CreateObject("Sprite")->AddComponent<Engine::SpriteRenderer>()->SetSprite(Ref<Engine::Sprite>(&sprite));
    std::vector<int> order;
    // Room for the 25 entries the overlay source adds over all frames, so its own list does not
    // allocate during the count.
    order.reserve(100);
    CountingSource overlay(order, 1);
    // SetUp leaves the viewport at 160 x 120, but the overlay source expects 200 x 100 and would
    // report a failure in each frame.
    Render().SetViewport(200, 100);
    Render().AddOverlaySource(overlay);
    // The first frames may still create and enlarge buffers; counting starts after them.
    test.Frames(5);
    const long allocations = Testing::AllocationCounter::During([&] { test.Frames(20); });
    EXPECT_EQ(allocations, 0);
    // Shows that the counted frames did reach OpenGL with several draws, so the zero above means
    // something.
    EXPECT_GT(Render().Stats().DrawCalls, 3);
}

}  // namespace
