/*
 * Gives render tests a hidden OpenGL window, a render system drawing into it, and short ways to
 * fill a scene and look at the pixels that come out. SetUp has to succeed first, since it sets the
 * render and backend pointers that drawing and reading back go through. A test then adds a camera,
 * lights and meshes to the world, and Draw steps one frame and copies the result into a Picture.
 * Picture::At and ColorDistance turn that copy into values a test can compare.
 */
#include "OffscreenRender.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneSettings.h"
#include "engine/render/backends/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace Testing {

// A point outside the picture records a test failure that does not stop the test, and gives
// transparent black, so that a wrong coordinate never reads beyond the buffer.
Engine::Color32 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the " << Width << " x " << Height << " picture";
        return {0, 0, 0, 0};
    }
    // The bytes start with the top row while y counts from the bottom, so the row is flipped. In a
    // 160 x 120 picture, (3, 119) is in stored row 0 and starts at byte 12, while (0, 0) is in row
    // 119 and starts at byte 76160.
    const std::size_t at =
        (static_cast<std::size_t>(Height - 1 - y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
    return {Rgba[at], Rgba[at + 1], Rgba[at + 2], Rgba[at + 3]};
}

Engine::Color32 Picture::At(const Engine::Vector3& screenPoint) const {
    // A plain cast rounds towards zero and would turn -0.5 into pixel 0; floor gives -1, which the
    // other overload reports as outside.
    return At(static_cast<int>(std::floor(screenPoint.x)), static_cast<int>(std::floor(screenPoint.y)));
}

// The expected channel is clamped because light and emission can go past 1, then rounded to a
// byte: 0.5 becomes 128, so a drawn 120 is 8 steps away.
int ColorDistance(Engine::Color32 drawn, Engine::Color expected) {
    const auto channel = [](std::uint8_t value, float wanted) {
        return std::abs(static_cast<int>(value) -
                        static_cast<int>(std::lround(std::clamp(wanted, 0.0f, 1.0f) * 255.0f)));
    };
    return std::max({channel(drawn.r, expected.r), channel(drawn.g, expected.g), channel(drawn.b, expected.b)});
}

void OffscreenRenderTest::SetUp() {
    // Before SDL starts, so that no display is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use the
    // null render and backend pointers.
    try {
        window = std::make_unique<Engine::GlWindow>(Engine::GlWindow::Options{.Width = WIDTH,
                                                                              .Height = HEIGHT,
                                                                              .Title = "render test",
                                                                              .Visible = false,
                                                                              .Vsync = false,
                                                                              .Dialect = dialect});
        auto made = std::make_unique<Engine::GlRenderBackend>(Engine::GlWindow::Loader(), dialect);
        // The plain pointer is taken before ownership moves to the render system, because the
        // unique_ptr is empty after SetBackend. Draw needs it to read pixels.
        backend = made.get();
        render = &Engine::RenderSystem::Install(World());
        render->SetBackend(std::move(made));
        render->SetViewport(WIDTH, HEIGHT);
        // No ambient light unless a test asks for it, so lit colours are easy to predict.
        Engine::SceneSettings unlitAmbient;
        unlitAmbient.AmbientLight = Engine::Color::Black();
        render->SetSceneSettings(unlitAmbient);
    } catch (const std::exception& error) {
        GTEST_FAIL() << "Offscreen OpenGL is needed for this test: " << error.what();
    }
}

Engine::Camera& OffscreenRenderTest::AddCamera(Engine::Vector3 position, Engine::Color background,
                                               Engine::Vector3 euler, const std::string& tag) {
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Camera");
    object->SetTag(tag);
    object->GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Euler(euler));
    Engine::Camera& camera = *object->AddComponent<Engine::Camera>();
    camera.BackgroundColor = background;
    return camera;
}

Engine::Light& OffscreenRenderTest::AddLight(Engine::Vector3 euler, Engine::Color color, float intensity) {
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Sun");
    object->GetTransform().SetRotation(Engine::Quaternion::Euler(euler));
    Engine::Light& light = *object->AddComponent<Engine::Light>();
    light.SetColor(color);
    light.Intensity = intensity;
    return light;
}

Engine::Material& OffscreenRenderTest::NewMaterial(Engine::Color base, bool transparent, Engine::Color emission) {
    auto material = std::make_unique<Engine::Material>();
    material->Shader = "Standard";
    material->Transparent = transparent;
    material->SetColor("_BaseColor", base);
    material->SetColor("_EmissionColor", emission);
    // The list holds pointers, so a material stays where it is when the list grows and references
    // handed out earlier remain valid.
    materials.push_back(std::move(material));
    return *materials.back();
}

Engine::Material& OffscreenRenderTest::GlowMaterial(Engine::Color color, bool transparent) {
    // The alpha goes into the base colour, and the emission keeps a fixed alpha of 1, so fading is
    // controlled through the base alone.
    return NewMaterial({0, 0, 0, color.a}, transparent, {color.r, color.g, color.b, 1});
}

Engine::MeshRenderer& OffscreenRenderTest::AddMesh(Engine::MeshRenderer::Primitive mesh, Engine::Vector3 position,
                                                   Engine::Material& material, Engine::Vector3 scale,
                                                   Engine::Quaternion rotation) {
    Engine::Ref<Engine::SceneObject> object = World().CreateObject("Mesh");
    Engine::Transform& transform = object->GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    transform.SetLocalScale(scale);
    Engine::MeshRenderer& renderer = *object->AddComponent<Engine::MeshRenderer>();
    renderer.Mesh = mesh;
    renderer.SetSharedMaterial(Engine::Ref<Engine::Material>(&material));
    return renderer;
}

Picture OffscreenRenderTest::Draw() {
    // The step has to come before the read, because stepping the world is what makes the render
    // system draw. ReadPixels then fills in the size together with the bytes.
    test.Frames(1);
    Picture picture;
    backend->ReadPixels(picture.Width, picture.Height, picture.Rgba);
    return picture;
}

}  // namespace Testing
