/*
 * Turns the live components of a world into one RenderFrame and hands it to the backend.
 * Components are put into lists by type as they go live and taken out when they stop, so a frame
 * is built from those lists without walking the scene. BuildFrame copies the settings, picks the
 * light and the camera, places the shadow map, then culls and adds the drawables and sorts the
 * transparent ones. The camera's position and axes and the frame's light and shadow values are
 * shared state that the Add methods read, so they have to be set first.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelMeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

constexpr const char* BASE_COLOR = "_BaseColor";
constexpr const char* EMISSION_COLOR = "_EmissionColor";
// Grey: how strongly the surface mirrors the light (0 matte, 1 glass).
constexpr const char* SPEC_COLOR = "_SpecColor";
constexpr const char* TOP_COLOR = "_TopColor";
constexpr const char* BOTTOM_COLOR = "_BottomColor";
// Below this the model matrix squashes the mesh flat: nothing to see, and no normals.
constexpr float MIN_DETERMINANT = 1e-12f;

// Takes the component if it is a T or derives from one and otherwise leaves the list alone, so a
// caller can offer it to every list. The list is not searched first: it relies on a component
// being announced once before it is removed.
template <class T>
void AddLive(std::vector<T*>& list, Component& component) {
    if (auto* typed = dynamic_cast<T*>(&component)) list.push_back(typed);
}

// A component of another type, or one not in the list, changes nothing. The cast needs the whole
// object: run from the destructor of the Component base it would find no T, and the pointer would
// stay in the list.
template <class T>
void RemoveLive(std::vector<T*>& list, Component& component) {
    auto* typed = dynamic_cast<T*>(&component);
    if (!typed) return;
    // Order matters for cameras, lights and sprites of equal depth, so keep it.
    const auto found = std::find(list.begin(), list.end(), typed);
    if (found != list.end()) list.erase(found);
}

// A null material is no gradient, so callers may dereference the material once this returns true.
bool IsGradient(const Material* material) { return material && material->Shader == RenderSystem::GRADIENT_SHADER; }

// The tint a material lays over unlit geometry.
float GlossOf(const Material* material) {
    // Without the property the gloss is 0, which keeps a mesh on the plain Lit shading.
    if (!material || !material->HasProperty(SPEC_COLOR)) return 0.0f;
    const Color spec = material->GetColor(SPEC_COLOR);
    // The mean of the channels, so a specular colour of (0.2, 0.4, 0.6) gives a gloss of 0.4.
    return std::clamp((spec.r + spec.g + spec.b) / 3.0f, 0.0f, 1.0f);
}

// White is neutral when multiplied, so a missing material or property leaves the other colour as
// it is.
Color BaseColorOf(const Material* material) {
    return material && material->HasProperty(BASE_COLOR) ? material->GetColor(BASE_COLOR) : Color::White();
}

// The six planes of a view-projection matrix, pointing inwards, each (a, b, c, d) normalised.
using Frustum = std::array<Vector4, 6>;

// A point is inside when each of its clip coordinates lies between -w and w. Both bounds are
// linear in the world position, so adding a row of the matrix to the w row, or subtracting it,
// gives a plane directly.
Frustum FrustumOf(const Matrix4x4& m) {
    Frustum planes;
    const Vector4 w = m.GetRow(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 row = m.GetRow(axis);
        // Even entries bound the axis from below, odd ones from above: axis 0 fills planes 0 and 1
        // from -w <= x and x <= w.
        planes[axis * 2] = {w.x + row.x, w.y + row.y, w.z + row.z, w.w + row.w};
        planes[axis * 2 + 1] = {w.x - row.x, w.y - row.y, w.z - row.z, w.w - row.w};
    }
    // At unit length a plane yields distances in world units, which SphereVisible compares with a
    // radius; d has to shrink along with the normal. (0, 0, 2, 6) becomes (0, 0, 1, 3). A plane
    // without a normal is left alone, as its length would divide by zero.
    for (Vector4& plane : planes) {
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        if (length > 0) plane = {plane.x / length, plane.y / length, plane.z / length, plane.w / length};
    }
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5 behind
// stays and one 2.5 behind goes. A sphere just outside a corner of the frustum can pass, which
// costs a draw but loses nothing visible.
bool SphereVisible(const Frustum& frustum, const Vector3& center, float radius) {
    for (const Vector4& plane : frustum)
        if (plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w < -radius) return false;
    return true;
}

// The largest stretch of a model matrix along any axis, to scale bounding radii.
float LargestScale(const Matrix4x4& model) {
    // A column is where a unit axis lands, so its length is that axis's stretch. A scale of (1, 3,
    // 2) gives 3, and a mesh of radius 0.5 is culled as 1.5.
    return std::max({static_cast<Vector3>(model.GetColumn(0)).Magnitude(),
                     static_cast<Vector3>(model.GetColumn(1)).Magnitude(),
                     static_cast<Vector3>(model.GetColumn(2)).Magnitude()});
}

// The inverse transpose of the model's rotation and scale, column by column, and whether the
// model turns the winding around; false when the model squashes everything flat.
bool NormalMatrixOf(const Matrix4x4& model, float (&normal)[9], bool& mirrored) {
    const auto c0 = static_cast<Vector3>(model.GetColumn(0)), c1 = static_cast<Vector3>(model.GetColumn(1)),
               c2 = static_cast<Vector3>(model.GetColumn(2));
    // The cross products of the columns, divided by the determinant, are the columns of the
    // inverse transpose, so no general inverse is needed. For a scale of (2, 1, 1), n0 is (1, 0,
    // 0) and the determinant 2, which makes the first column (0.5, 0, 0).
    const Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
    const float determinant = Vector3::Dot(c0, n0);
    // Leaves both outputs untouched, so a caller has to skip the mesh on false. A uniform scale
    // enters the determinant cubed, which puts the limit near a scale of 0.0001.
    if (std::abs(determinant) < MIN_DETERMINANT) return false;
    // A scale of (-1, 1, 1) has determinant -1 and mirrors; (-1, -1, 1) has 1 and does not, being
    // a half turn.
    mirrored = determinant < 0;
    const float inverse = 1.0f / determinant;
    const Vector3 columns[3] = {n0 * inverse, n1 * inverse, n2 * inverse};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) normal[column * 3 + row] = columns[column][row];
    return true;
}

}  // namespace

// The types that the two OnComponent hooks keep lists of. A new kind of component belongs here and
// in both hooks.
RenderSystem::RenderSystem(World& ownerWorld) : world(ownerWorld) {
    Manage<MeshRenderer>();
    Manage<ModelMeshRenderer>();
    Manage<SpriteRenderer>();
    Manage<TrailRenderer>();
    Manage<ParticleSystemRenderer>();
    Manage<ParticleSystem>();
    Manage<Light>();
    Manage<Camera>();
}

RenderSystem::~RenderSystem() = default;

// Can be called repeatedly: a world that already has a render system gets that one back.
RenderSystem& RenderSystem::Install(World& world) {
    if (RenderSystem* existing = Find(world)) return *existing;
    auto made = std::make_unique<RenderSystem>(world);
    // Taken before the move, which empties the pointer; the object itself stays where it is on the
    // heap, so the reference holds.
    RenderSystem& installed = *made;
    world.AddSystem(std::move(made));
    return installed;
}

RenderSystem* RenderSystem::Find(World& world) { return world.GetSystem<RenderSystem>(); }

// Destroys the backend held before. With null, Render does nothing and SaveScreenshot throws.
void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> value) { backend = std::move(value); }

void RenderSystem::SetViewport(int widthPixels, int heightPixels) {
    // Checked before either field is written, so a refused size leaves the old viewport in place.
    // A positive height also keeps the aspect ratio in BuildFrame from dividing by zero.
    if (widthPixels <= 0 || heightPixels <= 0)
        throw std::invalid_argument("The viewport must be positive, got " + std::to_string(widthPixels) + " x " +
                                    std::to_string(heightPixels));
    viewportWidth = widthPixels;
    viewportHeight = heightPixels;
}

// Until SetViewport has been called, the project's window size stands in.
int RenderSystem::ViewportWidth() const { return viewportWidth > 0 ? viewportWidth : world.Project().WindowWidth; }

int RenderSystem::ViewportHeight() const { return viewportHeight > 0 ? viewportHeight : world.Project().WindowHeight; }

// Adding a source twice has no effect, and sources fill the overlay in the order they were added.
// Only the address is kept, so a source has to be removed before it is destroyed.
void RenderSystem::AddOverlaySource(IOverlaySource& source) {
    if (std::find(overlaySources.begin(), overlaySources.end(), &source) == overlaySources.end())
        overlaySources.push_back(&source);
}

void RenderSystem::RemoveOverlaySource(IOverlaySource& source) { std::erase(overlaySources, &source); }

// The tagged camera that went live first wins, otherwise the first live camera of any tag. Null
// means that BuildFrame leaves the world out and keeps a black background.
Camera* RenderSystem::DrawingCamera() const {
    for (Camera* camera : cameras)
        if (camera->GetSceneObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

// Components are appended, so the order of going live becomes list order, which settles the choice
// of sun and camera and the drawing order of sprites at equal depth.
void RenderSystem::OnComponentLive(Component& component) {
    AddLive(meshes, component);
    AddLive(models, component);
    AddLive(sprites, component);
    AddLive(trails, component);
    AddLive(particleSystems, component);
    AddLive(particleRenderers, component);
    AddLive(lights, component);
    AddLive(cameras, component);
}

void RenderSystem::OnComponentNotLive(Component& component) {
    RemoveLive(meshes, component);
    RemoveLive(models, component);
    RemoveLive(sprites, component);
    RemoveLive(trails, component);
    RemoveLive(particleSystems, component);
    RemoveLive(particleRenderers, component);
    RemoveLive(lights, component);
    RemoveLive(cameras, component);
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    if (!backend)
        throw std::logic_error("Cannot save the screenshot " + file.string() +
                               ": nothing is drawn without a render backend");
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    backend->ReadPixels(width, height, pixels);
    // The sizes start at zero, so a read that sets none counts as no frame. The check stands
    // before the write, so no file is touched in that case.
    if (width <= 0 || height <= 0)
        throw std::logic_error("Cannot save the screenshot " + file.string() + ": no frame has been drawn yet");
    PngWriter::Write(file, width, height, pixels);
}

// Without a backend the frame is not even built and renderedFrames stands still. The statistics
// are reset for each draw, so they never add up over frames.
void RenderSystem::Render(World&) {
    if (!backend) return;
    BuildFrame();
    stats = {};
    backend->Draw(frame, stats);
    ++renderedFrames;
}

void RenderSystem::BuildFrame() {
    frame.Clear();
    frame.Width = ViewportWidth();
    frame.Height = ViewportHeight();

    frame.Ambient = sceneSettings.AmbientLight;
    frame.Fog = sceneSettings.Fog;
    frame.FogMode = sceneSettings.Mode;
    frame.FogColor = sceneSettings.FogColor;
    frame.FogDensity = sceneSettings.FogDensity;
    frame.FogStart = sceneSettings.FogStartDistance;
    frame.FogEnd = sceneSettings.FogEndDistance;
    // Clear leaves the light's values alone, so without this a removed sun would go on shining.
    // The old direction may stay: black cancels it where the two are multiplied, as in AddRibbon.
    frame.LightColor = Color::Black();
    const Light* sun = nullptr;
    // Only the first directional light in the list lights the frame; lights of other kinds are
    // passed over.
    for (const Light* light : lights)
        if (light->Type == Light::Kind::Directional) {
            sun = light;
            frame.LightDirection = light->GetTransform().Forward();
            frame.LightColor = light->GetColor() * light->Intensity;
            break;
        }

    if (const Camera* camera = DrawingCamera()) {
        const Transform& transform = camera->GetTransform();
        frame.HasCamera = true;
        frame.Background = camera->BackgroundColor;
        frame.Sky = camera->Sky;
        frame.SkyBottom = camera->SkyBottomColor;
        frame.SkyTop = camera->SkyTopColor;
        frame.View = camera->ViewMatrix();
        // Divided as floats: 1920 x 1080 gives about 1.78, where integers would give 1.
        frame.Projection = camera->ProjectionMatrix(static_cast<float>(frame.Width) / static_cast<float>(frame.Height));
        // Kept for the rest of the build: DepthOf, the trails and the particle shapes read these
        // instead of the camera.
        cameraPosition = transform.Position();
        cameraForward = transform.Forward();
        cameraRight = transform.Right();
        cameraUp = transform.Up();
        // Has to come before AddMeshes and AddModels, which test frame.Shadows and cull casters
        // against the matrix set here.
        if (sun && sun->Shadows != Light::ShadowKind::None) PlaceShadows(*sun);
        AddMeshes(frame.Projection * frame.View);
        AddModels(frame.Projection * frame.View);
        AddSprites();
        AddTrails();
        AddParticles();
        // Farthest first, so that nearer surfaces blend over what lies behind them. std::sort does
        // not keep equal items in order, so ties go by type and then index; otherwise items at one
        // depth could change places between frames.
        std::sort(frame.Transparent.begin(), frame.Transparent.end(),
                  [](const RenderFrame::TransparentItem& a, const RenderFrame::TransparentItem& b) {
                      if (a.Depth != b.Depth) return a.Depth > b.Depth;
                      if (a.Type != b.Type) return a.Type < b.Type;
                      return a.Index < b.Index;
                  });
    } else {
        // Clear keeps the last background, so it is blackened here. The overlay below is filled
        // with or without a camera.
        frame.Background = Color::Black();
    }
    FillOverlay();
}

void RenderSystem::PlaceShadows(const Light& light) {
    // Centred where the view meets the ground (y = 0), or a little ahead when it looks above it.
    float ahead = SHADOW_FOCUS_DISTANCE * 0.5f;
    // A camera at height 10 with a forward y of -0.5 meets the ground 20 units along its view, cut
    // to SHADOW_FOCUS_DISTANCE if that is less. The small threshold keeps a nearly level view from
    // dividing by almost zero.
    if (cameraForward.y < -1e-3f) ahead = std::min(-cameraPosition.y / cameraForward.y, SHADOW_FOCUS_DISTANCE);
    // A camera below the ground looking down gets a negative distance; zero then centres the map
    // on the camera rather than behind it.
    const Vector3 focus = cameraPosition + cameraForward * std::max(ahead, 0.0f);
    const Vector3 direction = light.GetTransform().Forward().Normalized();
    // A nearly vertical light would be parallel to the Y axis and leave LookAt no sideways
    // direction, so Z serves as up instead.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // The eye stands half of this back from the focus against the light, so the focus falls midway
    // through the 0 to 100 depth range, with 50 units for casters on either side.
    constexpr float DEPTH = 100.0f;
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(focus - direction * (DEPTH * 0.5f), focus, up).Inverse();
    frame.ShadowViewProjection = Matrix4x4::Ortho(-SHADOW_HALF_EXTENT, SHADOW_HALF_EXTENT, -SHADOW_HALF_EXTENT,
                                                  SHADOW_HALF_EXTENT, 0.0f, DEPTH) *
                                 view;
    frame.Shadows = true;
    frame.SoftShadows = light.Shadows == Light::ShadowKind::Soft;
}

void RenderSystem::AddShadowCaster(const PrimitiveMesh& primitive, const Matrix4x4& model) {
    // A closed mesh casts from the faces turned away from the light alone: the same texels of the
    // map at half the fill, and lit faces lie in front of what they are compared with. An open
    // one casts from both sides.
    const auto c0 = static_cast<Vector3>(model.GetColumn(0)), c1 = static_cast<Vector3>(model.GetColumn(1)),
               c2 = static_cast<Vector3>(model.GetColumn(2));
    // A mirroring placement turns the winding, and so the corners' cross product, around.
    const Vector3 away = Vector3::Dot(c0, Vector3::Cross(c1, c2)) < 0 ? -frame.LightDirection : frame.LightDirection;
    const std::vector<std::uint16_t>& indices = primitive.Indices;
    // Written as first + 2 so that an empty index list ends the loop at once; size() - 2 would
    // wrap around, being unsigned.
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        const Vector3 a = model.MultiplyPoint3x4(primitive.Vertices[indices[first]].Position);
        const Vector3 b = model.MultiplyPoint3x4(primitive.Vertices[indices[first + 1]].Position);
        const Vector3 c = model.MultiplyPoint3x4(primitive.Vertices[indices[first + 2]].Position);
        // With light falling straight down, the top of a box faces against it and is skipped while
        // the bottom is kept. Faces edge-on to the light give 0 and stay.
        if (primitive.Closed && Vector3::Dot(Vector3::Cross(b - a, c - a), away) < 0.0f) continue;
        frame.ShadowCasters.push_back(a);
        frame.ShadowCasters.push_back(b);
        frame.ShadowCasters.push_back(c);
    }
}

// Measured along the view direction, not straight to the point: 4 ahead and 3 to the side is a
// depth of 4, not 5. Points behind the camera come out negative.
float RenderSystem::DepthOf(const Vector3& worldPoint) const {
    return Vector3::Dot(worldPoint - cameraPosition, cameraForward);
}

void RenderSystem::AddMeshes(const Matrix4x4& viewProjection) {
    const Frustum frustum = FrustumOf(viewProjection);
    const Frustum shadowBox = FrustumOf(frame.ShadowViewProjection);
    unsortedOpaque.clear();
    opaqueOrder.clear();
    for (MeshRenderer* renderer : meshes) {
        const Matrix4x4 model = renderer->GetTransform().LocalToWorldMatrix();
        // Bounding radii are measured around the mesh's origin, so the model's translation is the
        // centre of the sphere.
        const auto center = static_cast<Vector3>(model.GetColumn(3));
        const PrimitiveMesh& primitive = PrimitiveMesh::Of(renderer->Mesh);
        const float radius = primitive.BoundingRadius * LargestScale(model);
        const Ref<Material> shared = renderer->SharedMaterial();
        const Material* material = shared.TryGet();
        const bool gradient = IsGradient(material);
        const bool transparent = material && material->Transparent;
        // Gradient surfaces are unlit backdrops; they neither cast nor receive.
        if (frame.Shadows && !gradient && !transparent && SphereVisible(shadowBox, center, radius))
            AddShadowCaster(primitive, model);
        // Comes after the shadow test because a mesh outside the view can still throw its shadow
        // into it.
        if (!SphereVisible(frustum, center, radius)) continue;
        RenderFrame::MeshInstance instance;
        if (!NormalMatrixOf(model, instance.NormalMatrix, instance.Mirrored)) continue;
        instance.Mesh = renderer->Mesh;
        instance.Model = model;

        if (gradient) {
            instance.Shader = RenderFrame::Shading::Gradient;
            instance.ColorA = material->GetColor(TOP_COLOR);
            instance.ColorB = material->GetColor(BOTTOM_COLOR);
        } else {
            instance.ColorA = BaseColorOf(material);
            instance.ColorB = material ? material->GetColor(EMISSION_COLOR) : Color::Clear();
            // Has to follow the emission colour, whose own alpha it replaces.
            instance.ColorB.a = GlossOf(material);
            if (instance.ColorB.a > 0.0f) instance.Shader = RenderFrame::Shading::Glossy;
        }
        if (transparent) {
            // The index is the list's size before the push, which is the place the instance is
            // about to take.
            frame.Transparent.push_back({RenderFrame::TransparentItem::Kind::Mesh,
                                         static_cast<std::uint32_t>(frame.TransparentMeshes.size()), DepthOf(center)});
            frame.TransparentMeshes.push_back(instance);
            continue;
        }
        // The mirror flag takes bit 0, the mesh bits 1 to 7 and the shading those from 8 up, so
        // mesh values have to stay below 128. Glossy (1) with mesh value 2, mirrored, gives 256 +
        // 4 + 1 = 261.
        const std::uint64_t kind = static_cast<std::uint64_t>(instance.Shader) << 8 |
                                   static_cast<std::uint64_t>(instance.Mesh) << 1 | (instance.Mirrored ? 1u : 0u);
        // The kind sits in the upper half and the instance's index in the lower, so sorting groups
        // by kind, keeps list order within a kind, and moves small integers instead of whole
        // instances.
        opaqueOrder.push_back(kind << 32 | unsortedOpaque.size());
        unsortedOpaque.push_back(instance);
    }
    std::sort(opaqueOrder.begin(), opaqueOrder.end());
    for (const std::uint64_t key : opaqueOrder) frame.Opaque.push_back(unsortedOpaque[key & 0xFFFFFFFFu]);
}

void RenderSystem::AddModels(const Matrix4x4& viewProjection) {
    const Frustum frustum = FrustumOf(viewProjection);
    const Frustum shadowBox = FrustumOf(frame.ShadowViewProjection);
    for (ModelMeshRenderer* renderer : models) {
        const Model::Mesh* mesh = renderer->MeshData();
        if (!mesh) continue;
        RenderFrame::ModelMesh draw;
        draw.Source = renderer->Model.Get();
        draw.Mesh = renderer->Mesh;
        const Ref<Material> shared = renderer->SharedMaterial();
        draw.Tint = BaseColorOf(shared.TryGet());
        // A skinned mesh whose renderer lists no joints takes the rigid path and keeps a
        // JointCount of 0.
        if (mesh->Skinned && !renderer->Joints.empty()) {
            renderer->JointMatrices(joints);
            // The bind pose placed by the skeleton's root, with room for the limbs to swing out.
            const Vector3 center = joints.front().MultiplyPoint3x4(mesh->Center);
            const float radius = mesh->BoundingRadius * 1.5f * LargestScale(joints.front());
            if (!SphereVisible(frustum, center, radius)) continue;
            draw.CastsShadow = frame.Shadows && SphereVisible(shadowBox, center, radius);
            // Read before the insert: with 40 matrices already there, a mesh of 25 joints gets
            // first 40 and the next one 65. Culled meshes left the loop above, so they add no
            // matrices.
            draw.FirstJoint = static_cast<std::uint32_t>(frame.JointMatrices.size());
            draw.JointCount = static_cast<std::uint32_t>(joints.size());
            frame.JointMatrices.insert(frame.JointMatrices.end(), joints.begin(), joints.end());
        } else {
            draw.Model = renderer->GetTransform().LocalToWorldMatrix();
            const Vector3 center = draw.Model.MultiplyPoint3x4(mesh->Center);
            const float radius = mesh->BoundingRadius * LargestScale(draw.Model);
            if (!SphereVisible(frustum, center, radius)) continue;
            draw.CastsShadow = frame.Shadows && SphereVisible(shadowBox, center, radius);
            if (!NormalMatrixOf(draw.Model, draw.NormalMatrix, draw.Mirrored)) continue;
        }
        frame.Models.push_back(draw);
    }
}

// Turns the vertices added since firstVertex into one transparent item: a start of 12 and a list
// now 18 long make 6. The caller notes the size before adding, and nothing else may append in
// between. Without new vertices no item is made.
void RenderSystem::AddTransparentGeometry(const Texture2D* texture, std::uint32_t firstVertex, const Vector3& center) {
    const auto count = static_cast<std::uint32_t>(frame.WorldVertices.size()) - firstVertex;
    if (count == 0) return;
    frame.Transparent.push_back({RenderFrame::TransparentItem::Kind::Geometry,
                                 static_cast<std::uint32_t>(frame.Geometries.size()), DepthOf(center)});
    frame.Geometries.push_back({texture, firstVertex, count});
}

void RenderSystem::AddSprites() {
    for (SpriteRenderer* renderer : sprites) {
        const Sprite* sprite = renderer->GetSprite().TryGet();
        const Texture2D* texture = sprite ? sprite->Texture().TryGet() : nullptr;
        if (!texture) continue;
        const Rect& rect = sprite->TextureRect();
        // World size from pixels: 64 pixels at 32 per unit are 2 units.
        const float width = rect.width / sprite->PixelsPerUnit(), height = rect.height / sprite->PixelsPerUnit();
        // The pivot is a fraction of the sprite's size that lands on the object's origin. At (0.5,
        // 0) a sprite 2 units wide starts at x = -1, y = 0.
        const float left = -sprite->Pivot().x * width, bottom = -sprite->Pivot().y * height;
        const Matrix4x4 model = renderer->GetTransform().LocalToWorldMatrix();

        const Ref<Material> shared = renderer->SharedMaterial();
        const Material* material = shared.TryGet();
        Color bottomColor = renderer->GetColor(), topColor = bottomColor;
        // The gradient is carried by the corner colours, each multiplied by the sprite's own, so
        // it blends up the quad without a shader of its own.
        if (IsGradient(material)) {
            bottomColor = bottomColor * material->GetColor(BOTTOM_COLOR);
            topColor = topColor * material->GetColor(TOP_COLOR);
        } else {
            bottomColor = topColor = bottomColor * BaseColorOf(material);
        }
        // Pixels to texture fractions: a rectangle at x = 64, 64 wide, in a texture of 256 runs
        // from 0.25 to 0.5.
        const float u0 = rect.x / static_cast<float>(texture->Width()),
                    u1 = (rect.x + rect.width) / static_cast<float>(texture->Width());
        const float v0 = rect.y / static_cast<float>(texture->Height()),
                    v1 = (rect.y + rect.height) / static_cast<float>(texture->Height());
        const RenderFrame::WorldVertex corners[4] = {
            {model.MultiplyPoint3x4({left, bottom, 0}), bottomColor, {u0, v0}},
            {model.MultiplyPoint3x4({left + width, bottom, 0}), bottomColor, {u1, v0}},
            {model.MultiplyPoint3x4({left, bottom + height, 0}), topColor, {u0, v1}},
            {model.MultiplyPoint3x4({left + width, bottom + height, 0}), topColor, {u1, v1}}};
        const auto first = static_cast<std::uint32_t>(frame.WorldVertices.size());
        for (const int corner : {0, 1, 2, 2, 1, 3}) frame.WorldVertices.push_back(corners[corner]);
        // Sorted by the middle of the quad, since a pivot at an edge would misplace a large or
        // tilted sprite.
        AddTransparentGeometry(texture, first,
                               model.MultiplyPoint3x4({left + width * 0.5f, bottom + height * 0.5f, 0}));
    }
}

void RenderSystem::AddTrails() {
    for (TrailRenderer* trail : trails) {
        const std::size_t count = trail->PositionCount();
        // One point spans no strip, and the age below would divide by zero.
        if (count < 2) continue;
        const Ref<Material> shared = trail->SharedMaterial();
        const Color tint = BaseColorOf(shared.TryGet());
        const auto first = static_cast<std::uint32_t>(frame.WorldVertices.size());
        RenderFrame::WorldVertex previousLeft{}, previousRight{};
        // With 5 points, the oldest (i = 0) has age 1 and the newest (i = 4) age 0.
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 point = trail->GetPosition(i);
            // Oldest first in the trail; its colour and width run from the newest (0).
            const float age = static_cast<float>(count - 1 - i) / static_cast<float>(count - 1);
            // The direction through both neighbours smooths the bends; at the ends the index is
            // held in range, leaving the one segment there.
            const Vector3 along =
                trail->GetPosition(std::min(i + 1, count - 1)) - trail->GetPosition(i > 0 ? i - 1 : 0);
            // At right angles to both the trail and the line to the camera, so the strip turns its
            // flat side to the viewer. The product is zero where points coincide or the trail runs
            // straight at the camera; cameraRight then gives it a width.
            Vector3 side = Vector3::Cross(along, cameraPosition - point);
            side = side.SqrMagnitude() > 0 ? side.Normalized() : cameraRight;
            const float halfWidth = 0.5f * Mathf::Lerp(trail->StartWidth, trail->EndWidth, age);
            const Color32 color = trail->ColorGradient.Evaluate(age) * tint;
            const RenderFrame::WorldVertex left{point - side * halfWidth, color, {age, 0.0f}};
            const RenderFrame::WorldVertex right{point + side * halfWidth, color, {age, 1.0f}};
            // The first point has nothing to join to. Each later one adds two triangles, so 5
            // points make 24 vertices.
            if (i > 0)
                frame.WorldVertices.insert(frame.WorldVertices.end(),
                                           {previousLeft, previousRight, left, left, previousRight, right});
            previousLeft = left;
            previousRight = right;
        }
        const Vector3 middle = (trail->GetPosition(0) + trail->GetPosition(count - 1)) * 0.5f;
        AddTransparentGeometry(nullptr, first, middle);
    }
}

void RenderSystem::AddParticles() {
    for (ParticleSystem* system : particleSystems) {
        const std::vector<ParticleSystem::Particle>& particles = system->Particles();
        if (particles.empty()) continue;
        // A system is drawn by the renderer on its object, and hidden with it.
        const Ref<ParticleSystemRenderer> renderer = system->GetSceneObject().GetComponent<ParticleSystemRenderer>();
        // A renderer that exists but is not in the live list hides its system. A system with no
        // renderer at all is still drawn, as white-tinted billboards.
        if (renderer &&
            std::find(particleRenderers.begin(), particleRenderers.end(), renderer.Get()) == particleRenderers.end())
            continue;
        Color tint = Color::White();
        if (renderer) {
            const Ref<Material> shared = renderer->SharedMaterial();
            tint = BaseColorOf(shared.TryGet());
        }
        const auto mode = renderer ? renderer->RenderMode : ParticleSystemRenderer::Mode::Billboard;
        const auto first = static_cast<std::uint32_t>(frame.WorldVertices.size());
        for (const ParticleSystem::Particle& particle : particles) {
            const Color color = system->ColorOf(particle) * tint;
            const float size = system->SizeOf(particle);
            // Ribbon and Ring can only have come from a renderer, so both cases may dereference
            // it.
            switch (mode) {
                case ParticleSystemRenderer::Mode::Billboard: AddBillboard(particle.Position, size, color); break;
                case ParticleSystemRenderer::Mode::Ribbon:
                    AddRibbon(particle.Position, particle.Rotation, size, size * renderer->Length, color);
                    break;
                case ParticleSystemRenderer::Mode::Ring:
                    AddRing(particle.Position, size, renderer->RingWidth, color);
                    break;
            }
        }
        // The whole system is one item, sorted by its object's position; its particles keep their
        // own order within it.
        AddTransparentGeometry(nullptr, first, system->GetTransform().Position());
    }
}

// The size is the full edge of the square, hence half of it to each side along the camera's axes.
void RenderSystem::AddBillboard(const Vector3& center, float size, Color32 color) {
    const Vector3 right = cameraRight * (0.5f * size), up = cameraUp * (0.5f * size);
    const RenderFrame::WorldVertex corners[4] = {{center - right - up, color, {0, 0}},
                                                 {center + right - up, color, {1, 0}},
                                                 {center - right + up, color, {0, 1}},
                                                 {center + right + up, color, {1, 1}}};
    for (const int corner : {0, 1, 2, 2, 1, 3}) frame.WorldVertices.push_back(corners[corner]);
}

void RenderSystem::AddRibbon(const Vector3& center, const Quaternion& rotation, float width, float length,
                             const Color& color) {
    // A strip along its local x, curled into a shallow S so that its faces turn to and from the
    // light at different places along it; each face is lit by how squarely the light meets it,
    // whichever side that is, and the side turned from the camera is a little darker.
    constexpr int SEGMENTS = 4;
    constexpr float CURL = 0.35f;
    const Vector3 across = rotation * Vector3{0, 0.5f * width, 0};
    const Vector3 toCamera = cameraPosition - center;
    RenderFrame::WorldVertex previousLow{}, previousHigh{};
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float t = static_cast<float>(i) / SEGMENTS;
        const float phase = (t - 0.5f) * 2.0f * Mathf::PI;
        // The phase runs from -PI to PI, so the ends and the middle lie on the axis and the
        // quarter points swing to opposite sides by 0.0875 of the length: 0.175 for a length of 2.
        // The normal below comes from this curve's slope, where the length cancels out.
        const Vector3 spine = rotation * Vector3{(t - 0.5f) * length, 0, CURL * length * 0.25f * std::sin(phase)};
        // The curl's slope tips the strip's normal along it.
        const Vector3 normal =
            (rotation * Vector3{-CURL * 0.25f * 2.0f * Mathf::PI * std::cos(phase), 0, 1}).Normalized();
        const float facing = std::abs(Vector3::Dot(normal, frame.LightDirection));
        Color lit = frame.Ambient + frame.LightColor * facing;
        if (Vector3::Dot(normal, toCamera) < 0.0f) lit = lit * 0.8f;
        // Held at 1 because ambient and sun together can exceed it, before the conversion to
        // Color32. Alpha is not lit.
        const Color32 shaded = Color{std::min(color.r * lit.r, 1.0f), std::min(color.g * lit.g, 1.0f),
                                     std::min(color.b * lit.b, 1.0f), color.a};
        const RenderFrame::WorldVertex low{center + spine - across, shaded, {t, 0}};
        const RenderFrame::WorldVertex high{center + spine + across, shaded, {t, 1}};
        if (i > 0)
            frame.WorldVertices.insert(frame.WorldVertices.end(),
                                       {previousLow, previousHigh, low, low, previousHigh, high});
        previousLow = low;
        previousHigh = high;
    }
}

void RenderSystem::AddRing(const Vector3& center, float size, float bandWidth, Color32 color) {
    constexpr int SEGMENTS = 24;
    // The band is a fraction of the outer radius: size 2 with a band of 0.25 gives radii 1 and
    // 0.75. A band of 1 fills the disc, and 0 leaves it without area.
    const float outer = 0.5f * size, inner = outer * (1.0f - std::clamp(bandWidth, 0.0f, 1.0f));
    RenderFrame::WorldVertex previousIn{}, previousOut{};
    // The last step repeats the first angle to close the ring, so 24 segments take 25 passes and
    // make 144 vertices.
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float angle = static_cast<float>(i) / SEGMENTS * 2.0f * Mathf::PI;
        const Vector3 radial = cameraRight * std::cos(angle) + cameraUp * std::sin(angle);
        const RenderFrame::WorldVertex in{center + radial * inner, color, {0, 0}};
        const RenderFrame::WorldVertex out{center + radial * outer, color, {1, 1}};
        if (i > 0)
            frame.WorldVertices.insert(frame.WorldVertices.end(), {previousIn, previousOut, in, in, previousOut, out});
        previousIn = in;
        previousOut = out;
    }
}

void RenderSystem::FillOverlay() {
    overlay.Clear();
    const Vector2 screen{static_cast<float>(frame.Width), static_cast<float>(frame.Height)};
    overlay.ScreenSize = screen;
    // Goes by index so that a source added during the loop is reached too; growing the vector
    // would invalidate an iterator.
    for (std::size_t i = 0; i < overlaySources.size(); ++i) overlaySources[i]->FillOverlay(overlay, screen);
    // Points at this system's own list, which the next build clears and refills, so it describes
    // the current frame only.
    frame.Overlay = overlay.Empty() ? nullptr : &overlay;
}

}  // namespace Engine
