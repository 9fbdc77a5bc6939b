#pragma once

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneSettings.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Model;
class OverlayDrawList;
class Texture2D;

// Everything a backend needs to draw one frame, built by the render system from the live
// components: plain values, so a backend never reaches into the scene. Its lists keep
// their capacity from frame to frame.
struct RenderFrame {
    enum class Shading : std::uint8_t {
        // Lambert under the directional light plus ambient, with emission, then fog.
        Lit,
        // Lit, plus a highlight where the surface mirrors the light to the eye and a rim where it
        // turns edge-on (glass), as strong as ColorB's alpha says.
        Glossy,
        // "Shader Graphs/Gradient": bottom to top colour along the mesh's height, unlit, no fog.
        Gradient,
    };

    struct MeshInstance {
        MeshRenderer::Primitive Mesh = MeshRenderer::Primitive::Box;
        Shading Shader = Shading::Lit;
        // The model matrix turns the winding around (a negative scale on an odd number of axes).
        bool Mirrored = false;
        Matrix4x4 Model;
        // Inverse transpose of the model's rotation and scale, column by column.
        float NormalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        // Lit: base and emission colour; Glossy also the gloss in the emission's alpha. Gradient:
        // top and bottom colour.
        Color ColorA;
        Color ColorB;
    };

    // One mesh of a model, lit like a MeshInstance, each submesh with its surface's colours.
    struct ModelMesh {
        const Engine::Model* Source = nullptr;
        int Mesh = 0;
        // Rigid meshes: the object's placement; skinned meshes move by their joints instead.
        Matrix4x4 Model;
        float NormalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        bool Mirrored = false;
        // Multiplies every surface's base colour.
        Color Tint = Color::White();
        // Into JointMatrices; none for a rigid mesh.
        std::uint32_t FirstJoint = 0;
        std::uint32_t JointCount = 0;
        // Within the shadow map's box: drawn into it.
        bool CastsShadow = false;
    };

    // A corner of world-space triangles drawn unlit: sprites, trails, particles.
    struct WorldVertex {
        Vector3 Position;
        Color32 Tint;
        Vector2 Uv;
    };

    struct Geometry {
        // None: untextured.
        const Texture2D* Texture = nullptr;
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
    };

    // One entry of the transparent pass, which runs back to front.
    struct TransparentItem {
        enum class Kind : std::uint8_t { Mesh, Geometry };
        Kind Type = Kind::Mesh;
        // Into TransparentMeshes or Geometries.
        std::uint32_t Index = 0;
        // Distance in front of the camera.
        float Depth = 0.0f;
    };

    int Width = 0;
    int Height = 0;
    bool HasCamera = false;
    Matrix4x4 View;
    Matrix4x4 Projection;
    Color Background = Color::Black();
    // Drawn where the opaque geometry left the background, from the screen's bottom to its top.
    bool Sky = false;
    Color SkyBottom;
    Color SkyTop;

    // The direction the light travels, in world space, and its colour times its intensity;
    // black without a directional light.
    Vector3 LightDirection{0.0f, -1.0f, 0.0f};
    Color LightColor = Color::Black();
    // From the world to the shadow map's clip space, an orthographic one; only with shadows.
    bool Shadows = false;
    bool SoftShadows = false;
    Matrix4x4 ShadowViewProjection;
    Color Ambient = Color::Black();
    bool Fog = false;
    SceneSettings::FogMode FogMode = SceneSettings::FogMode::Linear;
    Color FogColor;
    float FogDensity = 0.0f;
    float FogStart = 0.0f;
    float FogEnd = 0.0f;

    // Triangle corners in world space of the built-in meshes within the shadow map's box, lit
    // and opaque, all drawn into the map by one call.
    std::vector<Vector3> ShadowCasters;
    // Grouped by shading, mesh and winding, so runs of equal kinds draw as one.
    std::vector<MeshInstance> Opaque;
    std::vector<MeshInstance> TransparentMeshes;
    // Drawn with the opaque meshes.
    std::vector<ModelMesh> Models;
    std::vector<Matrix4x4> JointMatrices;
    std::vector<WorldVertex> WorldVertices;
    std::vector<Geometry> Geometries;
    std::vector<TransparentItem> Transparent;

    // Screen-space triangles over everything, or none.
    const OverlayDrawList* Overlay = nullptr;

    void Clear();
};

}  // namespace Engine
