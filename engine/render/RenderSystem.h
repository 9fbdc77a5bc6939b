#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameStats.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Component;
class IOverlaySource;
class IRenderBackend;
class Light;
class MeshRenderer;
class ModelMeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class PrimitiveMesh;
class SpriteRenderer;
class TrailRenderer;
class World;

// Draws one world. It keeps dense lists of the live renderers, particle systems, lights and
// cameras as they go live and stop (never walking the scene) and, at the world's render
// step, builds a RenderFrame for its backend: the camera's view, the first live directional
// light with the scene's ambient light and fog, opaque meshes grouped by kind, model meshes, then meshes of
// transparent materials, sprites, trails and particles from back to front, then the overlay
// that its sources fill. Meshes outside the camera's view are left out.
//
// Without a backend (headless) the render step does nothing. The frame's lists keep their
// capacity, so a steady frame allocates nothing.
//
//   Engine::RenderSystem& render = Engine::RenderSystem::Install(world);
//   render.SetBackend(std::make_unique<Engine::GlRenderBackend>(window.Loader()));
//   render.SetViewport(540, 960);
class RenderSystem final : public WorldSystem {
public:
    // The shader whose materials draw a vertical gradient from "_BottomColor" to "_TopColor".
    static constexpr const char* GRADIENT_SHADER = "Shader Graphs/Gradient";
    // The tag of the camera drawn with when several are live.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    // Half the side of the square the shadow map covers, in world units, and how far ahead of
    // the camera its centre lies at most.
    static constexpr float SHADOW_HALF_EXTENT = 18.0f;
    static constexpr float SHADOW_FOCUS_DISTANCE = 30.0f;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Adds the render system to the world unless it has one; returns the world's.
    static RenderSystem& Install(World& world);
    // The world's render system, or null.
    static RenderSystem* Find(World& world);

    // None: headless.
    void SetBackend(std::unique_ptr<IRenderBackend> value);
    IRenderBackend* Backend() const { return backend.get(); }
    // In pixels; the project's window size until set. Throws std::invalid_argument for a
    // size without area.
    void SetViewport(int widthPixels, int heightPixels);
    int ViewportWidth() const;
    int ViewportHeight() const;

    // Fog and ambient light of the scene drawn (the content library passes a loaded scene's).
    void SetSceneSettings(const SceneSettings& value) { sceneSettings = value; }
    const SceneSettings& GetSceneSettings() const { return sceneSettings; }

    // Sources draw over the scene in the order they were added, each once however often it
    // was added; a source must be removed before it is destroyed.
    void AddOverlaySource(IOverlaySource& source);
    void RemoveOverlaySource(IOverlaySource& source);

    // The live camera on an object tagged MAIN_CAMERA_TAG, else the first live camera; null
    // without any.
    Camera* DrawingCamera() const;
    // What the backend drew in the latest rendered frame.
    const FrameStats& Stats() const { return stats; }
    // Frames handed to the backend.
    std::uint64_t RenderedFrames() const { return renderedFrames; }
    // The frame handed to the backend last, for inspection.
    const RenderFrame& LastFrame() const { return frame; }
    // Writes the latest drawn frame as a PNG file. Throws std::logic_error without a backend
    // and std::runtime_error naming the file when it cannot be written.
    void SaveScreenshot(const std::filesystem::path& file) const;

    void Render(World& world) override;
    void OnComponentLive(Component& component) override;
    void OnComponentNotLive(Component& component) override;

private:
    void BuildFrame();
    // Frames the shadow map around what the camera sees of the ground.
    void PlaceShadows(const Light& light);
    void AddShadowCaster(const PrimitiveMesh& primitive, const Matrix4x4& model);
    void AddMeshes(const Matrix4x4& viewProjection);
    void AddModels(const Matrix4x4& viewProjection);
    void AddSprites();
    void AddTrails();
    void AddParticles();
    void AddBillboard(const Vector3& center, float size, Color32 color);
    void AddRibbon(const Vector3& center, const Quaternion& rotation, float width, float length, const Color& color);
    void AddRing(const Vector3& center, float size, float bandWidth, Color32 color);
    void AddTransparentGeometry(const Texture2D* texture, std::uint32_t firstVertex, const Vector3& center);
    float DepthOf(const Vector3& worldPoint) const;
    void FillOverlay();

    World& world;
    std::unique_ptr<IRenderBackend> backend;
    int viewportWidth = 0;
    int viewportHeight = 0;
    SceneSettings sceneSettings;
    std::vector<IOverlaySource*> overlaySources;

    std::vector<MeshRenderer*> meshes;
    std::vector<ModelMeshRenderer*> models;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<ParticleSystemRenderer*> particleRenderers;
    std::vector<Light*> lights;
    std::vector<Camera*> cameras;

    RenderFrame frame;
    OverlayDrawList overlay;
    // Opaque instances before grouping, and their sort keys.
    std::vector<RenderFrame::MeshInstance> unsortedOpaque;
    std::vector<std::uint64_t> opaqueOrder;
    std::vector<Matrix4x4> joints;
    Vector3 cameraPosition;
    Vector3 cameraForward;
    Vector3 cameraRight;
    Vector3 cameraUp;
    FrameStats stats;
    std::uint64_t renderedFrames = 0;
};

}  // namespace Engine
