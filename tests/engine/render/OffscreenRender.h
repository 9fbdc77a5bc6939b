#pragma once

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/platform/backends/GlWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GlRenderBackend;
class Light;
class RenderSystem;
class SceneObject;
}  // namespace Engine

namespace Testing {

// Pixels read back from the renderer; x from the left, y from the bottom, as screen points are.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // top row first

    Engine::Color32 At(int x, int y) const;
    Engine::Color32 At(const Engine::Vector3& screenPoint) const;
};

// How far apart two colours are: the largest channel difference in 8-bit steps (alpha ignored).
int ColorDistance(Engine::Color32 drawn, Engine::Color expected);

// A world drawn offscreen with OpenGL: a hidden window under SDL's offscreen video driver
// and the GL backend in the world's render system. A machine without OpenGL fails the test
// with the reason rather than passing it.
class OffscreenRenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override;

    Engine::World& World() { return test.World(); }
    Engine::RenderSystem& Render() { return *render; }
    Engine::GlRenderBackend& Backend() { return *backend; }

    // A camera at the position looking along +Z turned by the Euler angles.
    Engine::Camera& AddCamera(Engine::Vector3 position, Engine::Color background = Engine::Color::Black(),
                              Engine::Vector3 euler = {0, 0, 0}, const std::string& tag = "MainCamera");
    // A directional light travelling along the direction the Euler angles turn +Z to.
    Engine::Light& AddLight(Engine::Vector3 euler, Engine::Color color = Engine::Color::White(),
                            float intensity = 1.0f);
    // A material the test owns.
    Engine::Material& NewMaterial(Engine::Color base, bool transparent = false, Engine::Color emission = {0, 0, 0, 0});
    // Colour that needs no light: black base with the given alpha and the colour as emission.
    Engine::Material& GlowMaterial(Engine::Color color, bool transparent = false);
    Engine::MeshRenderer& AddMesh(Engine::MeshRenderer::Primitive mesh, Engine::Vector3 position,
                                  Engine::Material& material, Engine::Vector3 scale = {1, 1, 1},
                                  Engine::Quaternion rotation = Engine::Quaternion::Identity());
    // One frame stepped and read back.
    Picture Draw();

    // Which OpenGL the window asks for and the shaders are written in; set before SetUp.
    Engine::GlDialect dialect = Engine::PLATFORM_GL_DIALECT;

    // The window outlives the world, whose render system owns the backend that needs its context.
    std::unique_ptr<Engine::GlWindow> window;
    TestWorld test{TestWorld::Systems::None};
    Engine::RenderSystem* render = nullptr;
    Engine::GlRenderBackend* backend = nullptr;
    std::vector<std::unique_ptr<Engine::Material>> materials;
};

}  // namespace Testing
