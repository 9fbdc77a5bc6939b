/*
 * Renders small scenes offscreen through the OpenGL backend and compares single pixels with
 * colours worked out by hand. A typical case adds a camera, perhaps a light, and a few objects,
 * calls Draw() for a Picture, and picks the pixel to read by projecting a world point through that
 * same camera. Objects stay in the world between draws, so a case that draws twice sees its
 * earlier objects again unless it hides or destroys them. The frame counters describe the latest
 * draw and have to be read before the next one. One fixture is parameterised by shader dialect,
 * the other by a way of hiding a renderer.
 */
#include "OffscreenRender.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backends/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Color;
using Engine::MeshRenderer;
using Engine::Vector3;
using Testing::ColorDistance;
using Testing::Picture;

using Primitive = MeshRenderer::Primitive;

// Rasterisers round differently; colours within a few steps are the same colour.
constexpr int TOLERANCE = 3;

// Every case runs with the desktop shaders and with the same shaders as GLSL ES 3.00 (what
// the browser compiles), so a shader only one dialect accepts fails here.
class GlRenderTest : public Testing::OffscreenRenderTest, public ::testing::WithParamInterface<Engine::GlDialect> {
protected:
    // The dialect is stored before the base set-up runs, so that it is already in place there. The
    // device description is then searched for "OpenGL ES" to prove that the context really is of
    // the requested kind; without that, both parameters could pass on the same dialect.
    void SetUp() override {
        dialect = GetParam();
        OffscreenRenderTest::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so this one has to stop
        // by itself before it touches the backend.
        if (HasFatalFailure()) return;
        const bool es = Backend().DeviceDescription().find("OpenGL ES") != std::string::npos;
        ASSERT_EQ(es, dialect == Engine::GlDialect::Es300) << Backend().DeviceDescription();
    }

    // Projects with the picture's own size, so x and y can index its pixels directly. The z part
    // tells whether the point lies in front of the camera.
    Vector3 ScreenPoint(const Engine::Camera& camera, Vector3 world) const {
        return camera.WorldToScreenPoint(world, static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
    }
};

// The grid of every seventh pixel is enough to catch a clear that misses part of the target. The
// tolerance is 1 because the channels are whole byte values: 0.2, 0.4 and 0.6 of 255 are 51, 102
// and 153.
TEST_P(GlRenderTest, AnEmptySceneShowsTheCameraBackgroundEverywhere) {
    const Color background{0.2f, 0.4f, 0.6f, 1.0f};
    AddCamera({0, 0, 0}, background);
    const Picture picture = Draw();
    ASSERT_EQ(picture.Width, WIDTH);
    ASSERT_EQ(picture.Height, HEIGHT);
    for (int y = 0; y < HEIGHT; y += 7)
        for (int x = 0; x < WIDTH; x += 7) ASSERT_LE(ColorDistance(picture.At(x, y), background), 1) << x << ", " << y;
}

TEST_P(GlRenderTest, ABoxFacingTheLightIsLitWhereTheCameraProjectsIt) {
    // Sets an ambient light of 0.2, which adds to the directional light in the expected colour
    // below.
    World().GetSystem<Engine::RenderSystem>()->SetSceneSettings([] {
        Engine::SceneSettings settings;
        settings.AmbientLight = {0.2f, 0.2f, 0.2f, 1};
        return settings;
    }());
    const Engine::Camera& camera = AddCamera({0, 0, -6});
    AddLight({0, 0, 0});  // travels along +Z, straight onto the face turned to the camera
    const Color base{0.5f, 0.25f, 0.1f, 1};
    AddMesh(Primitive::Box, {1.5f, 0.8f, 2}, NewMaterial(base), {0.6f, 0.6f, 0.6f});
    const Picture picture = Draw();

    // The box is centred at z 2 with a size of 0.6, so its near face lies at 2 - 0.3 = 1.7. That
    // face meets the light head on and gets 0.2 ambient plus 1.0 direct, making the base colour
    // (0.5, 0.25, 0.1) come out as (0.6, 0.3, 0.12).
    const Vector3 face = ScreenPoint(camera, {1.5f, 0.8f, 1.7f});
    EXPECT_LE(ColorDistance(picture.At(face), base * 1.2f), TOLERANCE) << "base x (ambient + full light)";
    EXPECT_GT(face.x, WIDTH * 0.5f);
    EXPECT_GT(face.y, HEIGHT * 0.5f) << "up and to the right of the middle";
    // The box's left edge is at x 1.2, so x 0.9 is 0.3 clear of it.
    const Vector3 beside = ScreenPoint(camera, {1.5f - 0.6f, 0.8f, 1.7f});
    EXPECT_LE(ColorDistance(picture.At(beside), Color::Black()), TOLERANCE) << "a box width to the left is empty";
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 2, HEIGHT / 2), Color::Black()), TOLERANCE);
}

// Ties Camera::WorldToScreenPoint to what is really drawn, which the other cases rely on when they
// choose pixels. The camera is both moved and turned, so a mistake in the order of rotation and
// translation would shift the marks.
TEST_P(GlRenderTest, WorldPointsProjectWhereTheRendererDrawsThemFromATurnedCamera) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Engine::World& world = World();
        Engine::Camera& camera = AddCamera({3, 5, -8}, Color::Black(), {20, -15, 0});
        camera.Orthographic = orthographic;
        camera.FieldOfView = 50;
        const std::array<Vector3, 4> points = {Vector3{0, 0, 0}, Vector3{2.5f, 1, 3}, Vector3{-2, 2, 1},
                                               Vector3{1, -1, -2}};
        std::vector<Engine::MeshRenderer*> marks;
        // Spheres look round from any angle, so the projected centre falls inside the mark however
        // the camera is turned. They are glowing, so no light is needed.
        for (const Vector3& point : points)
            marks.push_back(&AddMesh(Primitive::Sphere, point, GlowMaterial({1, 1, 1, 1}), {0.25f, 0.25f, 0.25f}));
        const Picture picture = Draw();
        for (const Vector3& point : points) {
            const Vector3 screen = ScreenPoint(camera, point);
            // A point behind the camera can also project to a pixel, so the depth is checked
            // before the pixel is trusted.
            ASSERT_GT(screen.z, 0);
            EXPECT_LE(ColorDistance(picture.At(screen), Color::White()), TOLERANCE) << point.ToString();
            // Eight pixels higher is already past the small sphere. This keeps an oversized mark,
            // or a screen that is white all over, from passing.
            EXPECT_LE(ColorDistance(picture.At(screen + Vector3{0, 8, 0}), Color::Black()), TOLERANCE)
                << point.ToString();
        }
        // The next pass adds a camera and marks of its own, so the old ones are destroyed and a
        // frame is run before it begins. Left in place, they would still take part in the second
        // picture.
        world.Destroy(camera.GetSceneObject());
        for (Engine::MeshRenderer* mark : marks) world.Destroy(mark->GetSceneObject());
        test.Frames(1);
    }
}

TEST_P(GlRenderTest, FacesTurnedFromTheLightGetLessOfItAndScaledNormalsStayRight) {
    const Engine::Camera& camera = AddCamera({0, 0, -6});
    AddLight({0, 0, 0});
    const Color base{0.8f, 0.8f, 0.8f, 1};
    // Turned 60 degrees about Y: the face towards the camera meets the light at 60 degrees.
    // Stretched along its own X, which a matrix without the inverse transpose would tilt.
    AddMesh(Primitive::Box, {0, 0, 0}, NewMaterial(base), {3, 1, 0.5f}, Engine::Quaternion::Euler(0, 60, 0));
    const Picture picture = Draw();
    // The line of sight through the origin crosses the turned near face about 0.25 x tan 60 = 0.43
    // from its middle, well inside the half width of 1.5, so the pixel shows that face and not a
    // side. Its expected brightness is 0.8 x cos 60 = 0.4.
    const Vector3 middle = ScreenPoint(camera, {0, 0, 0});
    EXPECT_LE(ColorDistance(picture.At(middle), base * std::cos(60.0f * Engine::Mathf::DEG2RAD)), TOLERANCE + 2);
}

// A negative scale on one axis reverses the winding of the triangles. If culling did not allow for
// that, the near face would be dropped and the inside of the far face, which is turned away from
// the light, would show instead.
TEST_P(GlRenderTest, AMirroredBoxStillShowsItsOuterFaces) {
    const Engine::Camera& camera = AddCamera({0, 0, -6});
    AddLight({0, 0, 0});
    const Color base{0.6f, 0.3f, 0.9f, 1};
    AddMesh(Primitive::Box, {0, 0, 0}, NewMaterial(base), {-1, 1, 1});
    const Picture picture = Draw();
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0, 0, -0.5f})), base), TOLERANCE)
        << "the lit near face, not the unlit far one seen from inside";
}

TEST_P(GlRenderTest, EachFogModeGrowsWithDistanceAsItsFormulaSays) {
    using Mode = Engine::SceneSettings::FogMode;
    // The camera stands at the origin, so the length of a point's vector is its distance from the
    // eye.
    const Vector3 nearPoint{-1, 0, 5};
    const Vector3 farPoint{12, 0, 40.5f};
    // The distance is about 42.24, while the depth along the view is 40.5. The far point sits well
    // to the side so that the two differ: linear fog gives 0.463 by distance but 0.492 by depth,
    // about 7 steps of 255, which is more than the tolerance.
    const float distance = farPoint.Magnitude();
    constexpr float DENSITY = 0.03f;
    // The share of the glow that survives the fog at 42.24 is about 0.463 for linear, 0.282 for
    // exponential and 0.201 for exponential squared.
    const struct {
        Mode Kind;
        float Visible;  // of the far box's glow
    } cases[] = {
        {Mode::Linear, (70 - distance) / 60},
        {Mode::Exponential, std::exp(-DENSITY * distance)},
        {Mode::ExponentialSquared, std::exp(-(DENSITY * distance) * (DENSITY * distance))},
    };
    const Engine::Camera& camera = AddCamera({0, 0, 0});
    const Color glow{0, 0, 1, 1};
    Engine::Material& material = GlowMaterial(glow);
    AddMesh(Primitive::Box, {-1, 0, 5.5f}, material);                     // near face at 5: before the fog starts
    AddMesh(Primitive::Box, {12, 0, 40.5f + 2.5f}, material, {5, 5, 5});  // near face 40 ahead
    for (const auto& fog : cases) {
        SCOPED_TRACE(static_cast<int>(fog.Kind));
        Engine::SceneSettings settings;
        settings.Fog = true;
        settings.Mode = fog.Kind;
        settings.FogColor = {1, 0, 0, 1};
        settings.FogStartDistance = 10;
        settings.FogEndDistance = 70;
        settings.FogDensity = DENSITY;
        Render().SetSceneSettings(settings);
        const Picture picture = Draw();

        // The near point is about 5.1 away, short of the linear start at 10, so it keeps its full
        // glow. The exponential modes have no start distance and already dim it there, so the
        // check is left to the linear mode.
        if (fog.Kind == Mode::Linear)
            EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, nearPoint)), glow), TOLERANCE);
        // Red fog over a blue glow makes the mix readable in two channels: with linear fog, about
        // 0.537 red and 0.463 blue.
        EXPECT_LE(
            ColorDistance(picture.At(ScreenPoint(camera, farPoint)), Color::Lerp(settings.FogColor, glow, fog.Visible)),
            TOLERANCE + 2);
    }
}

TEST_P(GlRenderTest, TransparentSurfacesBlendBackToFrontOverOpaqueOnesAndHideBehindThem) {
    const Engine::Camera& camera = AddCamera({0, 0, 0});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 0.5f}, blue{0, 0, 1, 0.5f};
    // Listed nearest first, so drawing in list order would come out wrong.
    AddMesh(Primitive::Quad, {0, 0, 3}, GlowMaterial(blue, true), {4, 4, 1});
    AddMesh(Primitive::Quad, {0, 0, 4}, GlowMaterial(green, true), {4, 4, 1});
    AddMesh(Primitive::Box, {0.5f, 0, 5}, GlowMaterial(red));
    // This one is transparent too, yet it must fail the depth test against the opaque box drawn in
    // front of it.
    AddMesh(Primitive::Quad, {0.5f, 0, 8}, GlowMaterial({1, 1, 1, 0.9f}, true), {0.5f, 0.5f, 1});  // behind the red box
    const Picture picture = Draw();

    // The farther green goes on first: red becomes (0.5, 0.5, 0), and blue over that gives (0.25,
    // 0.25, 0.5). The opposite order would give (0.25, 0.5, 0.25), so the expected colour pins
    // down the sorting.
    const Color overRed = Color::Lerp(Color::Lerp(red, green, 0.5f), blue, 0.5f);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0.5f, 0, 3})), overRed), TOLERANCE);
    const Color overBlack = Color::Lerp(Color::Lerp(Color::Black(), green, 0.5f), blue, 0.5f);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {-1.5f, 0, 3})), overBlack), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0.5f, 0, 8})), overRed), TOLERANCE)
        << "the white square behind the box stays hidden";
}

// Fills the whole screen with one quad of a colour, with or without a texture.
class ScreenQuad : public Engine::IOverlaySource {
public:
    Engine::Color32 Tint{255, 255, 0, 255};
    const Engine::Texture2D* Texture = nullptr;
    bool AlphaOnly = false;
    // The size passed to the latest FillOverlay call, kept so that a test can compare it with the
    // picture's size.
    Engine::Vector2 SeenScreen;

    // Positions run from 0 to the screen size while the texture coordinates run from 0 to 1 over
    // the same corners, so the texture is stretched once across the screen. Reads the fields at
    // call time, so changing them between draws changes the next picture.
    void FillOverlay(Engine::OverlayDrawList& list, Engine::Vector2 screen) override {
        SeenScreen = screen;
        const auto corner = [&](float x, float y) {
            Engine::UiVertex vertex;
            vertex.Position = {x * screen.x, y * screen.y, 0};
            vertex.Color = Tint;
            vertex.Uv0 = {x, y};
            return vertex;
        };
        // Two triangles that share the diagonal from (1, 0) to (0, 1).
        const std::array<Engine::UiVertex, 6> quad = {corner(0, 0), corner(1, 0), corner(0, 1),
                                                      corner(0, 1), corner(1, 0), corner(1, 1)};
        list.AddTriangles(quad, Texture, AlphaOnly);
    }
};

TEST_P(GlRenderTest, AnAlphaOnlyOverlayBatchTakesCoverageFromTheTextureAndColourFromTheVertex) {
    AddCamera({0, 0, 0}, {0, 0, 1, 1});
    AddMesh(Primitive::Box, {0, 0, 3}, GlowMaterial({0, 1, 0, 1}));  // under the overlay: no depth test
    // Black texels, covering on the left half only.
    Engine::Texture2D atlas(4, 1, false);
    // Point filtering keeps the covered half sharp. The checks two pixels to either side of the
    // middle would meet blended coverage under smooth filtering.
    atlas.Filter = Engine::Texture2D::FilterMode::Point;
    atlas.SetPixels32({{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    atlas.Apply();
    ScreenQuad text;
    text.Texture = &atlas;
    text.AlphaOnly = true;
    Render().AddOverlaySource(text);
    const Picture picture = Draw();

    EXPECT_EQ(text.SeenScreen, (Engine::Vector2{WIDTH, HEIGHT}));
    const Color yellow{1, 1, 0, 1};
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 4, HEIGHT / 2), yellow), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 2 - 2, HEIGHT / 2), yellow), TOLERANCE) << "over the box too";
    // The clear half lets through whatever lies beneath: the blue background here, and the green
    // box near the middle in the next check.
    EXPECT_LE(ColorDistance(picture.At(WIDTH * 3 / 4, HEIGHT / 4), {0, 0, 1, 1}), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 2 + 2, HEIGHT / 2), {0, 1, 0, 1}), TOLERANCE);

    // In this mode the texel colour multiplies the tint, so black times yellow is black. Before,
    // the texel's colour was ignored.
    text.AlphaOnly = false;  // now the black texels count
    const Picture textured = Draw();
    EXPECT_LE(ColorDistance(textured.At(WIDTH / 4, HEIGHT / 2), Color::Black()), TOLERANCE);

    // An untextured quad joins the atlas's batch and shows its colour alone, even over clear texels.
    ScreenQuad plain;
    plain.Tint = {255, 0, 255, 255};
    // Added after the text, so its quad is drawn on top of it. Both remain registered for the
    // merged picture.
    Render().AddOverlaySource(plain);
    const Picture merged = Draw();
    EXPECT_EQ(Render().Stats().DrawCalls, 2) << "the box and one overlay batch";
    EXPECT_LE(ColorDistance(merged.At(WIDTH / 4, HEIGHT / 2), {1, 0, 1, 1}), TOLERANCE);
    EXPECT_LE(ColorDistance(merged.At(WIDTH * 3 / 4, HEIGHT / 4), {1, 0, 1, 1}), TOLERANCE);
    // Both sources are locals that were registered by reference, so they are taken off before they
    // go out of scope. The last draw shows the background again where the overlay was.
    Render().RemoveOverlaySource(plain);
    Render().RemoveOverlaySource(text);
    const Picture without = Draw();
    EXPECT_LE(ColorDistance(without.At(WIDTH / 4, HEIGHT / 2), {0, 0, 1, 1}), TOLERANCE);
}

TEST_P(GlRenderTest, InstancedDrawingMatchesDrawingOneByOneInFewerCalls) {
    AddCamera({0, 3, -12}, {0.1f, 0.1f, 0.1f, 1}, {15, 0, 0});
    AddLight({50, -30, 0});
    const std::array<Primitive, 4> kinds = {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder};
    // Lays out 24 objects in six columns and four rows, x from -4 to 4 and z from 0 to 6. The
    // colour, height and turn change with the index, so a mix-up of per-instance data shows up in
    // the pixels.
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 6) * 1.6f - 4, z = static_cast<float>(i / 6) * 2.0f;
        Engine::Material& material = NewMaterial({0.2f + 0.03f * i, 0.9f - 0.02f * i, 0.5f, 1});
        AddMesh(kinds[static_cast<std::size_t>(i % 4)], {x, 0, z}, material, {1, 0.5f + 0.05f * i, 1},
                Engine::Quaternion::Euler(0, 10.0f * i, 0));
    }
    AddMesh(Primitive::Plane, {0, -1, 5}, NewMaterial({0.3f, 0.5f, 0.3f, 1}));
    const Picture instanced = Draw();
    // Copied out now, because the next draw replaces the counters.
    const Engine::FrameStats batched = Render().Stats();

    Backend().SetInstancing(false);
    const Picture single = Draw();
    const Engine::FrameStats separate = Render().Stats();

    EXPECT_EQ(batched.Instances, 25);
    EXPECT_EQ(separate.Instances, 25);
    EXPECT_EQ(batched.Triangles, separate.Triangles);
    EXPECT_EQ(separate.DrawCalls, 25);
    // The four primitive kinds and the plane make 5 calls. The 25 materials differ, so the count
    // also shows that a change of colour does not split a batch.
    EXPECT_EQ(batched.DrawCalls, 5) << "one call per mesh kind";
    ASSERT_EQ(instanced.Rgba.size(), single.Rgba.size());
    int differing = 0;
    // Compares the raw bytes of the whole picture, allowing each a rounding difference of one
    // step.
    for (std::size_t i = 0; i < instanced.Rgba.size(); ++i)
        if (std::abs(instanced.Rgba[i] - single.Rgba[i]) > 1) ++differing;
    EXPECT_EQ(differing, 0);
}

// A way to hide a renderer and the step that undoes it. Both get the renderer and its parent
// object, so a case can act on the component, its own object or the one above.
struct HiddenCase {
    const char* Name;
    std::function<void(Engine::MeshRenderer&, Engine::SceneObject& parent)> Hide;
    std::function<void(Engine::MeshRenderer&, Engine::SceneObject& parent)> Show;
};

// The parameter is the way of hiding, not a dialect, so these cases run with whatever dialect the
// base fixture has by default.
class HiddenRendererTest : public Testing::OffscreenRenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRendererTest, DrawsNothingUntilShownAgain) {
    AddCamera({0, 0, -5});
    Engine::MeshRenderer& box = AddMesh(Primitive::Box, {0, 0, 0}, GlowMaterial({1, 1, 1, 1}));
    Engine::Ref<Engine::SceneObject> parent = World().CreateObject("Parent");
    // The box hangs under the parent in all the cases, though just one of them switches the parent
    // off.
    box.GetTransform().SetParent(&parent->GetTransform());
    GetParam().Hide(box, *parent);
    EXPECT_LE(ColorDistance(Draw().At(WIDTH / 2, HEIGHT / 2), Color::Black()), TOLERANCE);
    // The count shows that the renderer was left out of the frame, not merely drawn where the
    // pixel misses it. Drawing it again afterwards shows that hiding did no lasting harm.
    EXPECT_EQ(Render().Stats().Instances, 0);
    GetParam().Show(box, *parent);
    EXPECT_LE(ColorDistance(Draw().At(WIDTH / 2, HEIGHT / 2), Color::White()), TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(
    Hidden, HiddenRendererTest,
    ::testing::Values(HiddenCase{"RendererDisabled", [](MeshRenderer& r, Engine::SceneObject&) { r.SetEnabled(false); },
                                 [](MeshRenderer& r, Engine::SceneObject&) { r.SetEnabled(true); }},
                      HiddenCase{"ObjectInactive",
                                 [](MeshRenderer& r, Engine::SceneObject&) { r.GetSceneObject().SetActive(false); },
                                 [](MeshRenderer& r, Engine::SceneObject&) { r.GetSceneObject().SetActive(true); }},
                      HiddenCase{"ParentInactive", [](MeshRenderer&, Engine::SceneObject& p) { p.SetActive(false); },
                                 [](MeshRenderer&, Engine::SceneObject& p) { p.SetActive(true); }}),
    [](const ::testing::TestParamInfo<HiddenCase>& test) { return std::string(test.param.Name); });

TEST_P(GlRenderTest, TheGradientShaderRunsFromBottomToTopColourUnlit) {
    const Engine::Camera& camera = AddCamera({0, 0, -2});
    Engine::Material& gradient = NewMaterial(Color::White());
    gradient.Shader = Engine::RenderSystem::GRADIENT_SHADER;
    gradient.SetColor("_TopColor", {1, 0, 0, 1});
    gradient.SetColor("_BottomColor", {0, 0, 1, 1});
    // The quad spans y from -1 to 1, so y 0.9 lies (0.9 + 1) / 2 = 0.95 of the way up and is 0.95
    // red with 0.05 blue. The scene has no light, so a shader that applied lighting would miss
    // these colours.
    AddMesh(Primitive::Quad, {0, 0, 0}, gradient, {2, 2, 1});
    const Picture picture = Draw();
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0, 0.9f, 0})), {0.95f, 0, 0.05f, 1}), TOLERANCE + 3);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0, -0.9f, 0})), {0.05f, 0, 0.95f, 1}), TOLERANCE + 3);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0, 0, 0})), {0.5f, 0, 0.5f, 1}), TOLERANCE + 3);
}

TEST_P(GlRenderTest, ASpriteShowsItsTexelsAndTheirEditsOnceApplied) {
    const Engine::Camera& camera = AddCamera({0, 0, -3});
    Engine::Texture2D texture(2, 2, false);
    texture.Filter = Engine::Texture2D::FilterMode::Point;
    texture.SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    texture.Apply();
    // Two pixels at 2 pixels per unit make one unit, and the centred pivot puts the edges at -0.5
    // and 0.5.
    Engine::Sprite sprite(Engine::Ref<Engine::Texture2D>(&texture), {}, {0.5f, 0.5f}, 2.0f);  // one unit square
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Sprite");
    object->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::Ref<Engine::Sprite>(&sprite));
    // Maps signs to the middle of a texel: 0.25 from the centre is halfway across a quarter of the
    // sprite.
    const auto quarter = [&](float x, float y) { return ScreenPoint(camera, {x * 0.25f, y * 0.25f, 0}); };

    const Picture picture = Draw();
    EXPECT_LE(ColorDistance(picture.At(quarter(-1, -1)), {1, 0, 0, 1}), TOLERANCE) << "row 0 is the bottom row";
    EXPECT_LE(ColorDistance(picture.At(quarter(1, -1)), {0, 1, 0, 1}), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(quarter(-1, 1)), {0, 0, 1, 1}), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(quarter(1, 1)), {1, 1, 1, 1}), TOLERANCE);

    // SetPixel alone does not reach the drawn texture, so the next draw still shows red until
    // Apply is called.
    texture.SetPixel(0, 0, {1, 1, 0, 1});
    EXPECT_LE(ColorDistance(Draw().At(quarter(-1, -1)), {1, 0, 0, 1}), TOLERANCE) << "not applied yet";
    texture.Apply();
    EXPECT_LE(ColorDistance(Draw().At(quarter(-1, -1)), {1, 1, 0, 1}), TOLERANCE);
}

TEST_P(GlRenderTest, TrailsAndParticlesDrawWhereTheyAre) {
    const Engine::Camera& camera = AddCamera({0, 0, -10});
    Engine::Ref<Engine::SceneObject> mover = World().CreateObject("Mover");
    Engine::TrailRenderer& trail = *mover->AddComponent<Engine::TrailRenderer>();
    trail.StartWidth = trail.EndWidth = 0.5f;
    // Both colour keys are the same green and both alpha keys are 1, so the expected colour does
    // not depend on the place along the trail.
    trail.ColorGradient = Engine::Gradient({{Color{0, 1, 0, 1}, 0}, {Color{0, 1, 0, 1}, 1}}, {{1, 0}, {1, 1}});
    // Moves from x -3 to 0 in steps of 0.3 with a frame after each, since the trail is built up
    // from the positions seen over time. Jumping straight to the end would leave no path to sample
    // at x -1.5.
    for (int step = 0; step <= 10; ++step) {
        mover->GetTransform().SetPosition({-3.0f + 0.3f * step, 2, 0});
        test.Frames(1);
    }
    Engine::Ref<Engine::SceneObject> emitter = World().CreateObject("Sparks");
    emitter->GetTransform().SetPosition({0, -2, 0});
    Engine::ParticleSystem& sparks = *emitter->AddComponent<Engine::ParticleSystem>();
    // No speed, a burst of one and no steady emission leave a single particle that stays at the
    // emitter, so its pixels can be predicted.
    sparks.StartSpeed = 0;
    sparks.BurstCount = 1;
    sparks.EmissionRate = 0;
    sparks.StartColor = {1, 0, 1, 1};
    const Picture picture = Draw();
    ASSERT_EQ(sparks.Particles().size(), 1u);

    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {-1.5f, 2, 0})), {0, 1, 0, 1}), TOLERANCE) << "the trail";
    // The trail is 0.5 wide, so it reaches 0.25 above y 2 and ends well below 2.6.
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {-1.5f, 2.6f, 0})), Color::Black()), TOLERANCE);
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0.2f, -2.2f, 0})), {1, 0, 1, 1}), TOLERANCE)
        << "a one-unit square around the particle";
    // The square reaches 0.5 from its centre, so 0.2 is inside and 0.8 is outside.
    EXPECT_LE(ColorDistance(picture.At(ScreenPoint(camera, {0.8f, -2, 0})), Color::Black()), TOLERANCE);
}

TEST_P(GlRenderTest, AScreenshotHoldsTheDrawnFrame) {
    AddCamera({0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    // The quad spans -1 to 0 on both axes and so fills the area below and left of the middle. An
    // image saved upside down or mirrored would not match at the point near the middle.
    AddMesh(Primitive::Quad, {-0.5f, -0.5f, 2}, GlowMaterial({1, 1, 0, 1}), {1, 1, 1});
    const Picture picture = Draw();
    Testing::TemporaryFolder folder;
    Render().SaveScreenshot(folder.Path() / "shot.png");
    const std::unique_ptr<Engine::Texture2D> shot = Engine::Texture2D::LoadPng(folder.Path() / "shot.png");
    ASSERT_EQ(shot->Width(), WIDTH);
    ASSERT_EQ(shot->Height(), HEIGHT);
    // Both count rows from the bottom.
    for (const auto& [x, y] :
         {std::pair{10, 10}, std::pair{WIDTH - 5, HEIGHT - 5}, std::pair{WIDTH / 2 - 10, HEIGHT / 2 - 10}})
        EXPECT_EQ(Engine::Color32(shot->GetPixel(x, y)), picture.At(x, y)) << x << ", " << y;
    EXPECT_LE(ColorDistance(picture.At(WIDTH / 2 - 10, HEIGHT / 2 - 10), {1, 1, 0, 1}), TOLERANCE);
    // Saving into a folder that does not exist must raise an error and not fail silently.
    EXPECT_THROW(Render().SaveScreenshot(folder.Path() / "missing" / "shot.png"), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Dialects, GlRenderTest,
                         ::testing::Values(Engine::GlDialect::Desktop330, Engine::GlDialect::Es300),
                         [](const ::testing::TestParamInfo<Engine::GlDialect>& info) {
                             // The returned text becomes the end of the test's name, where gtest
                             // would otherwise put a bare index.
                             return info.param == Engine::GlDialect::Es300 ? "Es300" : "Desktop330";
                         });

}  // namespace
