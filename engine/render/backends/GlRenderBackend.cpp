/*
 * Draws whole frames with OpenGL 3.3 core or ES 3.0 and keeps GPU copies of textures, model meshes
 * and shader programs between frames. Construction checks the context, links programs and makes
 * the fixed buffers and the shadow map. Draw then fills the shadow map and paints opaque meshes,
 * opaque model parts, sky, blended model parts, sorted transparent items and the overlay, in that
 * order. Model meshes and textures are uploaded when a draw first needs them. Steps rely on GL
 * state left by earlier ones, above all on texture unit 0 being active, so their order matters.
 */
#include "engine/render/backends/GlRenderBackend.h"

#include "engine/render/backends/GlFunctions.h"
#include "engine/render/backends/GlShaderSources.h"

#include "engine/render/FrameStats.h"
#include "engine/render/Model.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// What one mesh instance takes in the instance buffer.
struct GpuInstance {
    // The shader receives this as four columns of four floats, untransposed, so the values must be
    // in column order. The struct holds nothing but floats and so has no padding: Model starts at
    // byte 0, Normal at 64, ColorA at 100 and ColorB at 116, 132 bytes in all.
    float Model[16];
    float Normal[9];
    float ColorA[4];
    float ColorB[4];
};
// Attributes 0 to 2 carry the mesh vertex (position, normal, height); the nine per-instance
// attributes take 3 to 11. These numbers must agree with the input locations of the mesh vertex
// shader.
constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 3;
// BuildMeshes casts 0 to 5 to MeshRenderer::Primitive, and DrawMeshRun indexes the result with an
// instance's Mesh, so this must cover every primitive that can be drawn.
constexpr int MESH_KINDS = 6;
// None and SceneSettings::FogMode's three.
constexpr int FOG_MODES = 4;
// Texels per side of the shadow map.
constexpr GLsizei SHADOW_MAP_SIZE = 512;
// Of the map's depth range.
constexpr float SHADOW_BIAS = 0.002f;
// Frames a texture may go undrawn before its GPU copy is released.
constexpr std::uint64_t TEXTURE_IDLE_FRAMES = 300;

// Matrices are copied as raw floats. Colours go through arrays in r, g, b, a order, so the buffer
// layout does not depend on how Color arranges its members.
GpuInstance ToGpu(const RenderFrame::MeshInstance& instance) {
    GpuInstance gpu;
    std::memcpy(gpu.Model, instance.Model.values, sizeof gpu.Model);
    std::memcpy(gpu.Normal, instance.NormalMatrix, sizeof gpu.Normal);
    const Color& a = instance.ColorA;
    const Color& b = instance.ColorB;
    const float colorA[4] = {a.r, a.g, a.b, a.a}, colorB[4] = {b.r, b.g, b.b, b.a};
    std::memcpy(gpu.ColorA, colorA, sizeof gpu.ColorA);
    std::memcpy(gpu.ColorB, colorB, sizeof gpu.ColorB);
    return gpu;
}

// One draw call has a single vertex array, a single program and a single front-face winding, so
// neighbours must agree on these three to share it. Placement and colours may differ, since they
// travel per instance.
bool SameRun(const RenderFrame::MeshInstance& a, const RenderFrame::MeshInstance& b) {
    return a.Mesh == b.Mesh && a.Shader == b.Shader && a.Mirrored == b.Mirrored;
}

// While a buffer is bound, OpenGL reads the pointer arguments of its attribute and draw calls as
// byte offsets into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Owns the GL objects behind the backend. It has no destructor that releases them: the backend's
// destructor does so, and must run while the context is current.
struct GlRenderBackend::State {
    explicit State(GlProcLoader loader) : gl(loader) {}

    // A linked program and its uniform locations. A location of -1 means the program has no such
    // uniform; OpenGL ignores writes to it, so one setter can serve programs with different
    // uniforms.
    struct Program {
        GLuint Id = 0;
        GLint View = -1, Projection = -1, LightDirection = -1, LightColor = -1, Ambient = -1;
        GLint FogColor = -1, Fog = -1, Texture = -1, Screen = -1;
        GLint ModelMatrix = -1, NormalMatrix = -1, Joints = -1, BaseColor = -1, Emission = -1;
        GLint ShadowMatrix = -1, ShadowLookup = -1, Shadows = -1, ShadowMap = -1, SkyBottom = -1, SkyTop = -1;
    };
    // Vao is 0 until the mesh has been uploaded; MeshOf and DeleteMeshes both test it.
    struct Mesh {
        GLuint Vao = 0, Vertices = 0, Indices = 0;
        GLsizei IndexCount = 0;
    };
    // The meshes of one model on the GPU; a model freed and another made at its address differ in instance id.
    struct ModelBuffers {
        int InstanceId = 0;
        std::vector<Mesh> Meshes;
    };
    // Capacity is the size of the store in bytes, which may exceed what the last upload wrote.
    struct StreamBuffer {
        GLuint Id = 0;
        std::size_t Capacity = 0;
    };
    // Remembers which texture, revision and sampling settings the GPU copy was made from, so that
    // TextureFor can tell when it is stale. LastUsed is 0 only before the first draw, as frames
    // count from 1.
    struct CachedTexture {
        GLuint Id = 0;
        int InstanceId = 0;
        std::uint64_t Revision = 0;
        std::uint64_t LastUsed = 0;
        int Width = 0, Height = 0;  // of the storage, once there is some
        Texture2D::FilterMode Filter = Texture2D::FilterMode::Bilinear;
        Texture2D::WrapMode Wrap = Texture2D::WrapMode::Repeat;
    };

    GlFunctions gl;
    // The shaders that fog, for one fog mode.
    struct FoggedPrograms {
        Program Lit, Glossy, World, Model, SkinnedModel;
    };

    // The #version line and, on ES, the default precisions. GLSL wants #version ahead of
    // everything else, so each source starts with this text and defines follow it.
    std::string prelude;
    // Per fog mode, built when a frame first asks for it; lit, glossy, world and the models' are the current mode's.
    std::array<FoggedPrograms, FOG_MODES> fogged{};
    int fogMode = -1;
    // Copies of one entry of fogged, holding the same program names. They are deleted through
    // fogged, not through these.
    Program lit, glossy, world, model, skinnedModel;
    Program gradient, overlay, meshShadow, modelShadow, skinnedModelShadow, sky;
    std::array<Mesh, MESH_KINDS> meshes{};
    StreamBuffer instanceBuffer, worldBuffer, overlayBuffer, casterBuffer;
    GLuint worldVao = 0, overlayVao = 0, casterVao = 0, whiteTexture = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    // The filter last set on the shadow texture, so that it is changed only when a frame asks for
    // the other one.
    bool softShadowFilter = false;
    std::unordered_map<const Texture2D*, CachedTexture> textures;
    std::unordered_map<const Model*, ModelBuffers> models;
    // Kept between frames so that its memory is reused.
    std::vector<GpuInstance> staging;
    // For each transparent mesh, in drawing order, its index in the instance buffer.
    std::vector<std::uint32_t> transparentSlots;
    std::uint64_t frameNumber = 0;
    // Size of the last frame drawn, which is what ReadPixels reads back.
    int width = 0, height = 0;

    GLuint Compile(GLenum kind, const std::string& source, const char* name);
    Program Link(const char* name, const std::string& vertex, const std::string& fragment);
    void UseFogMode(int mode);
    // A vertex array holding the mesh's buffers, left bound with the vertex buffer for its attributes.
    void Store(Mesh& mesh, const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t indexBytes,
               GLsizei indexCount);
    void BuildMeshes();
    void BuildStreams();
    void BuildShadowMap();
    // Of the bound shadow map: soft filters the compared texels, hard takes the nearest.
    void SetShadowFilter(bool soft);
    void DrawShadowMap(const RenderFrame& frame, FrameStats& stats);
    void SetModelPlacement(const Program& program, const RenderFrame& frame, const RenderFrame::ModelMesh& draw);
    const Mesh& MeshOf(const Model& source, int index);
    void DeleteMeshes(std::vector<Mesh>& meshes);
    // The parts on opaque surfaces, or those on blended ones.
    void DrawModels(const RenderFrame& frame, FrameStats& stats, bool blended);
    void Upload(StreamBuffer& buffer, const void* data, std::size_t bytes);
    GLuint TextureFor(const Texture2D* texture);
    void UploadTexture(CachedTexture& cached, const Texture2D& texture);
    void ReleaseIdleTextures();
    void SetSceneUniforms(const Program& program, const RenderFrame& frame);
    // Returns a reference to a member, not a copy, because callers compare addresses to see
    // whether the program has to be switched.
    const Program& LitProgramOf(const RenderFrame::MeshInstance& kind) const {
        switch (kind.Shader) {
            case RenderFrame::Shading::Glossy: return glossy;
            case RenderFrame::Shading::Gradient: return gradient;
            default: return lit;
        }
    }
    // Models with joints use the skinning program. The choice must match SetModelPlacement, which
    // sends joint matrices on the same condition.
    const Program& ModelProgramOf(const RenderFrame::ModelMesh& draw) const {
        return draw.JointCount > 0 ? skinnedModel : model;
    }
    void DrawMeshRun(const RenderFrame::MeshInstance& kind, std::size_t first, std::size_t count, bool instanced,
                     FrameStats& stats);
};

// Returns a shader the caller must delete. On failure the driver's log is fetched before the
// shader is deleted, as the log goes with it, and is put in the exception, cut to 2047 characters
// at most.
GLuint GlRenderBackend::State::Compile(GLenum kind, const std::string& source, const char* name) {
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.DeleteShader(shader);
        throw std::runtime_error(std::string("OpenGL: the ") + name +
                                 (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

// Compiles both stages, links them and looks up the uniforms. The new program is left current, so
// callers must choose their own program before drawing.
GlRenderBackend::State::Program GlRenderBackend::State::Link(const char* name, const std::string& vertex,
                                                             const std::string& fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    Program program;
    program.Id = gl.CreateProgram();
    gl.AttachShader(program.Id, vs);
    gl.AttachShader(program.Id, fs);
    gl.LinkProgram(program.Id);
    // A shader attached to a program is only marked for deletion here and goes away with the
    // program, so no shader names need to be kept.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program.Id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program.Id, sizeof log, nullptr, log);
        gl.DeleteProgram(program.Id);
        throw std::runtime_error(std::string("OpenGL: the ") + name + " shader does not link: " + log);
    }
    // Every program is asked for the same list of names; those it does not declare or does not use
    // come back as -1.
    const auto at = [&](const char* uniform) { return gl.GetUniformLocation(program.Id, uniform); };
    program.View = at("uView");
    program.Projection = at("uProjection");
    program.LightDirection = at("uLightDirection");
    program.LightColor = at("uLightColor");
    program.Ambient = at("uAmbient");
    program.FogColor = at("uFogColor");
    program.Fog = at("uFog");
    program.Texture = at("uTexture");
    program.Screen = at("uScreen");
    program.ModelMatrix = at("uModel");
    program.NormalMatrix = at("uNormalMatrix");
    program.Joints = at("uJoints");
    program.BaseColor = at("uBaseColor");
    program.Emission = at("uEmission");
    program.ShadowMatrix = at("uShadowMatrix");
    program.ShadowLookup = at("uShadowLookup");
    program.Shadows = at("uShadows");
    program.ShadowMap = at("uShadowMap");
    program.SkyBottom = at("uSkyBottom");
    program.SkyTop = at("uSkyTop");
    // Uniform1i writes to the current program, hence this call. Sampler units stay with the
    // program, so they are set once: images on unit 0, the shadow map on unit 1.
    gl.UseProgram(program.Id);
    if (program.Texture >= 0) gl.Uniform1i(program.Texture, 0);
    if (program.ShadowMap >= 0) gl.Uniform1i(program.ShadowMap, 1);
    return program;
}

// Makes the programs for one fog mode current in lit, glossy, world, model and skinnedModel,
// linking them on the first request. The mode indexes fogged, so it must lie between 0 and
// FOG_MODES - 1.
void GlRenderBackend::State::UseFogMode(int mode) {
    FoggedPrograms& programs = fogged[static_cast<std::size_t>(mode)];
    // Id 0 marks a mode that has not been built, since OpenGL gives no program the name 0.
    if (programs.Lit.Id == 0) {
        // The mode is fixed at compile time: mode 2 puts the line #define FOG_MODE 2 ahead of the
        // fog code. The shared Fog and Shadow sources come before the fragment source that uses
        // them.
        const std::string fog = prelude + "#define FOG_MODE " + std::to_string(mode) + "\n" + Shaders::Fog;
        const std::string shaded = fog + Shaders::Shadow;
        // Gathered in a local and stored only once all five have linked. If one throws, the
        // entry's Id stays 0 and the mode does not pass for built.
        FoggedPrograms built;
        built.Lit = Link("lit mesh", prelude + Shaders::MeshVertex, shaded + Shaders::MeshFragment);
        built.Glossy =
            Link("glossy mesh", prelude + Shaders::MeshVertex, shaded + "#define GLOSSY\n" + Shaders::MeshFragment);
        built.World = Link("world geometry", prelude + Shaders::WorldVertex, fog + Shaders::WorldFragment);
        built.Model =
            Link("model", prelude + Shaders::Skinning + Shaders::ModelVertex, shaded + Shaders::ModelFragment);
        built.SkinnedModel =
            Link("skinned model", prelude + "#define SKINNED\n" + Shaders::Skinning + Shaders::ModelVertex,
                 shaded + Shaders::ModelFragment);
        programs = built;
    }
    lit = programs.Lit;
    glossy = programs.Glossy;
    world = programs.World;
    model = programs.Model;
    skinnedModel = programs.SkinnedModel;
    fogMode = mode;
}

// Creates the vertex array and its two static buffers. The caller must still describe the
// attributes, which depend on the vertex type.
void GlRenderBackend::State::Store(Mesh& mesh, const void* vertices, std::size_t vertexBytes, const void* indices,
                                   std::size_t indexBytes, GLsizei indexCount) {
    gl.GenVertexArrays(1, &mesh.Vao);
    // Bound before the index buffer, because a vertex array records the index buffer bound while
    // it is current.
    gl.BindVertexArray(mesh.Vao);
    gl.GenBuffers(1, &mesh.Indices);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STATIC_DRAW);
    gl.GenBuffers(1, &mesh.Vertices);
    gl.BindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    mesh.IndexCount = indexCount;
}

// Uploads each primitive once and sets up its vertex attributes. The instance attributes are only
// switched on here; DrawMeshRun points them at the data.
void GlRenderBackend::State::BuildMeshes() {
    gl.GenBuffers(1, &instanceBuffer.Id);
    for (int kind = 0; kind < MESH_KINDS; ++kind) {
        const PrimitiveMesh& source = PrimitiveMesh::Of(static_cast<MeshRenderer::Primitive>(kind));
        Mesh& mesh = meshes[static_cast<std::size_t>(kind)];
        Store(mesh, source.Vertices.data(), source.Vertices.size() * sizeof(PrimitiveMesh::Vertex),
              source.Indices.data(), source.Indices.size() * sizeof(std::uint16_t),
              static_cast<GLsizei>(source.Indices.size()));
        constexpr auto stride = static_cast<GLsizei>(sizeof(PrimitiveMesh::Vertex));
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Normal)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Height)));
        // A divisor of 1 moves these nine attributes on once per instance instead of once per
        // vertex.
        for (GLuint attribute = FIRST_INSTANCE_ATTRIBUTE; attribute < FIRST_INSTANCE_ATTRIBUTE + 9; ++attribute) {
            gl.EnableVertexAttribArray(attribute);
            gl.VertexAttribDivisor(attribute, 1);
        }
    }
    gl.BindVertexArray(0);
}

// Creates the vertex arrays whose buffers are refilled by Upload, and the white fallback texture.
// The attribute pointers stay valid across refills because Upload replaces a buffer's store but
// keeps its name.
void GlRenderBackend::State::BuildStreams() {
    // World and overlay vertices share attributes 0 to 2: position, colour and texture
    // coordinates. Vertex array and buffer are left bound, so a caller can add attributes.
    const auto layout = [&](GLuint& vao, StreamBuffer& buffer, GLsizei stride, std::size_t position, std::size_t color,
                            std::size_t uv) {
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &buffer.Id);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer.Id);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(position));
        gl.EnableVertexAttribArray(1);
        // Normalized, so a colour byte of 255 reaches the shader as 1.0.
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(color));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(uv));
    };
    layout(worldVao, worldBuffer, sizeof(RenderFrame::WorldVertex), offsetof(RenderFrame::WorldVertex, Position),
           offsetof(RenderFrame::WorldVertex, Tint), offsetof(RenderFrame::WorldVertex, Uv));
    layout(overlayVao, overlayBuffer, sizeof(UiVertex), offsetof(UiVertex, Position), offsetof(UiVertex, Color),
           offsetof(UiVertex, Uv0));
    // The overlay's vertex array and buffer are still bound from the call above, so these two
    // attributes extend that layout. They must stay directly after it.
    gl.EnableVertexAttribArray(3);
    // Not normalized: the shader gets the enum's number itself, so Shape arrives as 3.0.
    gl.VertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, Shading)));
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, Shape)));
    // Shadow casters are bare positions packed one after another, three to a triangle.
    gl.GenVertexArrays(1, &casterVao);
    gl.BindVertexArray(casterVao);
    gl.GenBuffers(1, &casterBuffer.Id);
    gl.BindBuffer(GL_ARRAY_BUFFER, casterBuffer.Id);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    gl.BindVertexArray(0);

    // Stands in when a draw has no readable texture, so a sampler reads plain white instead of
    // whatever was bound last.
    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // OpenGL's default minifying filter expects mipmaps; a texture with a single level would count
    // as incomplete and not sample properly.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Returns the GPU copy of one of a model's meshes, uploading it on first use. The reference points
// into the models map and holds until that entry is reset or deleted. A cached mesh is returned
// without being bound, so callers bind its vertex array themselves.
const GlRenderBackend::State::Mesh& GlRenderBackend::State::MeshOf(const Model& source, int index) {
    ModelBuffers& buffers = models[&source];
    // A new map entry has id 0 and no meshes, so this also sizes the list for a model seen for the
    // first time. That relies on real instance ids not being 0. Buffers left from a former model
    // at this address are deleted first.
    if (buffers.InstanceId != source.InstanceId()) {
        DeleteMeshes(buffers.Meshes);
        buffers.InstanceId = source.InstanceId();
        buffers.Meshes.assign(source.Meshes.size(), Mesh{});
    }
    Mesh& mesh = buffers.Meshes[static_cast<std::size_t>(index)];
    // Meshes are uploaded one by one, so a mesh that is not drawn costs no GPU memory.
    if (mesh.Vao != 0) return mesh;
    const Model::Mesh& data = source.Meshes[static_cast<std::size_t>(index)];
    Store(mesh, data.Vertices.data(), data.Vertices.size() * sizeof(Model::Vertex), data.Indices.data(),
          data.Indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(data.Indices.size()));
    constexpr auto stride = static_cast<GLsizei>(sizeof(Model::Vertex));
    const auto attribute = [&](GLuint location, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, size, type, normalized, stride, Offset(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Model::Vertex, Position));
    attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Model::Vertex, Normal));
    attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Model::Vertex, Uv));
    // The tint is normalized to 0 to 1, while the joint numbers below are not: joint 7 must arrive
    // as 7.0.
    attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Model::Vertex, Tint));
    // Joint numbers arrive as floats, which both dialects index uniform arrays with once turned to int.
    attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(Model::Vertex, Joints));
    attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(Model::Vertex, Weights));
    return mesh;
}

// Entries with no vertex array were never uploaded and are skipped. The list ends up empty, so
// MeshOf must size it again before indexing it.
void GlRenderBackend::State::DeleteMeshes(std::vector<Mesh>& list) {
    for (Mesh& mesh : list) {
        if (mesh.Vao == 0) continue;
        gl.DeleteVertexArrays(1, &mesh.Vao);
        gl.DeleteBuffers(1, &mesh.Vertices);
        gl.DeleteBuffers(1, &mesh.Indices);
    }
    list.clear();
}

// Writes to the current program, which must be the one passed in.
void GlRenderBackend::State::SetModelPlacement(const Program& program, const RenderFrame& frame,
                                               const RenderFrame::ModelMesh& draw) {
    // A skinned mesh gets only its joints' matrices, JointCount of them from FirstJoint on, so
    // these must hold the full placement. They have to lie side by side in JointMatrices, as one
    // call reads them all.
    if (draw.JointCount > 0) {
        gl.UniformMatrix4fv(program.Joints, static_cast<GLsizei>(draw.JointCount), GL_FALSE,
                            frame.JointMatrices[draw.FirstJoint].values);
        return;
    }
    gl.UniformMatrix4fv(program.ModelMatrix, 1, GL_FALSE, draw.Model.values);
    // The shadow programs share this method, and the normal matrix is skipped for a program that
    // does not use it.
    if (program.NormalMatrix >= 0) gl.UniformMatrix3fv(program.NormalMatrix, 1, GL_FALSE, draw.NormalMatrix);
}

// Runs twice a frame, once for opaque parts and once for blended ones, since one mesh may hold
// both. Expects the caller to have set blending and depth writes, and leaves face culling on.
void GlRenderBackend::State::DrawModels(const RenderFrame& frame, FrameStats& stats, bool blended) {
    if (frame.Models.empty()) return;
    // Uniforms are kept per program, so both are filled before the loop and switching needs no
    // refill. The unskinned one goes last because it must be the current program when the loop
    // starts.
    SetSceneUniforms(skinnedModel, frame);
    SetSceneUniforms(model, frame);
    const Program* current = &model;
    // Used by parts whose Surface is negative, so they follow the same path as the others.
    static const Model::Surface PLAIN;
    for (const RenderFrame::ModelMesh& draw : frame.Models) {
        const Model& source = *draw.Source;
        const Mesh& mesh = MeshOf(source, draw.Mesh);
        gl.BindVertexArray(mesh.Vao);
        const Program& program = ModelProgramOf(draw);
        if (current != &program) gl.UseProgram((current = &program)->Id);
        SetModelPlacement(program, frame, draw);
        // One winding covers the whole mesh. The view matrix mirrors the scene, so front faces are
        // normally clockwise, and a mirrored model reverses that.
        gl.FrontFace(draw.Mirrored ? GL_CCW : GL_CW);
        for (const Model::Submesh& part : source.Meshes[static_cast<std::size_t>(draw.Mesh)].Parts) {
            const Model::Surface& surface =
                part.Surface >= 0 ? source.Surfaces[static_cast<std::size_t>(part.Surface)] : PLAIN;
            if (surface.Transparent != blended) continue;
            const Color base = surface.BaseColor * draw.Tint;
            gl.Uniform4f(program.BaseColor, base.r, base.g, base.b, base.a);
            gl.Uniform3f(program.Emission, surface.Emission.r, surface.Emission.g, surface.Emission.b);
            // TextureFor may upload and bind a texture itself, but it returns the white one
            // unbound, so the result is bound here in either case.
            gl.BindTexture(
                GL_TEXTURE_2D,
                TextureFor(surface.Texture >= 0 ? source.Textures[static_cast<std::size_t>(surface.Texture)].get()
                                                : nullptr));
            if (surface.DoubleSided)
                gl.Disable(GL_CULL_FACE);
            else
                gl.Enable(GL_CULL_FACE);
            // The last pointer argument is a byte offset: a part whose FirstIndex is 300 starts at
            // byte 1200, as indices are 4 bytes each.
            gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.IndexCount), GL_UNSIGNED_INT,
                                     Offset(part.FirstIndex * sizeof(std::uint32_t)), 1);
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(part.IndexCount / 3);
            ++stats.Instances;
        }
    }
    // The last part may have been double-sided and left culling off.
    gl.Enable(GL_CULL_FACE);
}

// Creates a depth texture that compares when sampled and a framebuffer with no colour to render
// into it. Throws if the driver does not accept the combination.
void GlRenderBackend::State::BuildShadowMap() {
    gl.GenTextures(1, &shadowTexture);
    // Kept on unit 1, so the lit shaders' shadow sampler always meets a comparing depth texture.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    // A lookup returns the result of a comparison instead of the stored depth: 1 where the
    // reference depth is less than or equal to the stored one, otherwise 0.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    SetShadowFilter(false);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenFramebuffers(1, &shadowFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    // Back to unit 0, which the texture uploads expect; binding one with unit 1 active would push
    // out the shadow map. The attachment below names the texture directly, so the active unit does
    // not matter to it.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off; desktop
    // OpenGL 3.3 would otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("OpenGL: the shadow map's framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
}

// Acts on the texture bound to the active unit, so unit 1 must be active when this is called. With
// comparison on, linear filtering blends the results of neighbouring comparisons, which softens
// the edge.
void GlRenderBackend::State::SetShadowFilter(bool soft) {
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    softShadowFilter = soft;
}

// Renders depth as seen by the light, first the loose caster triangles, then the models that cast.
// It changes the viewport, the program and the culling state; Draw sets its own values afterwards.
void GlRenderBackend::State::DrawShadowMap(const RenderFrame& frame, FrameStats& stats) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    gl.Viewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    gl.DepthMask(GL_TRUE);
    // Clears the whole map, so it must come before the scissor is switched on, because clearing
    // obeys the scissor. The scissor then keeps draws out of a one-texel border, leaving the inner
    // 510 by 510 texels.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // The border stays at the far plane for the lit shaders' lookups beyond the map.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(1, 1, SHADOW_MAP_SIZE - 2, SHADOW_MAP_SIZE - 2);
    gl.Enable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    // Both sides cast, so that open shapes and planes seen edge-on by the light still do.
    gl.Disable(GL_CULL_FACE);
    if (!frame.ShadowCasters.empty()) {
        gl.UseProgram(meshShadow.Id);
        gl.UniformMatrix4fv(meshShadow.ShadowMatrix, 1, GL_FALSE, frame.ShadowViewProjection.values);
        Upload(casterBuffer, frame.ShadowCasters.data(), frame.ShadowCasters.size() * sizeof(Vector3));
        gl.BindVertexArray(casterVao);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.ShadowCasters.size()));
        ++stats.DrawCalls;
        stats.Triangles += static_cast<int>(frame.ShadowCasters.size() / 3);
    }
    // Both model programs get the light's matrix up front. The order matters: modelShadow comes
    // last and is therefore current when the loop below starts.
    for (const Program* program : {&skinnedModelShadow, &modelShadow}) {
        gl.UseProgram(program->Id);
        gl.UniformMatrix4fv(program->ShadowMatrix, 1, GL_FALSE, frame.ShadowViewProjection.values);
    }
    const Program* current = &modelShadow;
    for (const RenderFrame::ModelMesh& draw : frame.Models) {
        if (!draw.CastsShadow) continue;
        const Mesh& mesh = MeshOf(*draw.Source, draw.Mesh);
        gl.BindVertexArray(mesh.Vao);
        const Program& program = draw.JointCount > 0 ? skinnedModelShadow : modelShadow;
        if (current != &program) gl.UseProgram((current = &program)->Id);
        SetModelPlacement(program, frame, draw);
        // Draws all parts in one call, since surfaces do not matter to depth. The function table
        // has no plain DrawElements, so a single instance is asked for.
        gl.DrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++stats.DrawCalls;
        stats.Triangles += mesh.IndexCount / 3;
    }
    // Left on, the scissor would confine the clear and the scene that follow to the map's small
    // rectangle.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The filter is changed only when the setting flips. Unit 1 is made active for that and unit 0
    // restored for the uploads to come.
    if (frame.SoftShadows != softShadowFilter) {
        gl.ActiveTexture(GL_TEXTURE1);
        SetShadowFilter(frame.SoftShadows);
        gl.ActiveTexture(GL_TEXTURE0);
    }
}

// Replaces the contents of a per-frame buffer and leaves it bound. An empty upload is allowed and
// writes nothing.
void GlRenderBackend::State::Upload(StreamBuffer& buffer, const void* data, std::size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer.Id);
    // Growing at least twofold keeps a slowly growing scene from resizing each frame: with 1000
    // bytes held, a need for 1200 gives 2000. The capacity never shrinks.
    if (bytes > buffer.Capacity) buffer.Capacity = std::max(bytes, buffer.Capacity * 2);
    // A fresh store each frame (orphaning): the driver need not wait for draws that still read the old one.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Returns the GL name to bind, refreshing the GPU copy when it is out of date. Unit 0 must be
// active, because the cached paths bind to it. A null or unreadable texture gives the white one,
// which is returned without being bound.
GLuint GlRenderBackend::State::TextureFor(const Texture2D* texture) {
    if (!texture || !texture->IsReadable()) return whiteTexture;
    CachedTexture& cached = textures[texture];
    if (cached.Id == 0) gl.GenTextures(1, &cached.Id);
    // A texture freed and another made at its address differ in instance id.
    if (cached.InstanceId != texture->InstanceId() || cached.Revision != texture->Revision() || cached.LastUsed == 0)
        UploadTexture(cached, *texture);
    else
        gl.BindTexture(GL_TEXTURE_2D, cached.Id);
    // Filter and Wrap are public fields that change without a new revision, so they are compared
    // separately. After an upload above they already match, and nothing is sent twice.
    if (cached.Filter != texture->Filter || cached.Wrap != texture->Wrap) UploadTexture(cached, *texture);
    cached.LastUsed = frameNumber;
    return cached.Id;
}

// Sends the pixels and sampling settings and records what was sent, so that the next TextureFor
// finds the copy up to date.
void GlRenderBackend::State::UploadTexture(CachedTexture& cached, const Texture2D& texture) {
    gl.BindTexture(GL_TEXTURE_2D, cached.Id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a texture is its bottom row, as OpenGL expects. Edits of an unchanged size (a font
    // atlas gaining glyphs) refill the storage they have rather than make new storage.
    if (cached.Width == texture.Width() && cached.Height == texture.Height()) {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.GetPixels32().data());
    } else {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture.GetPixels32().data());
        cached.Width = texture.Width();
        cached.Height = texture.Height();
    }
    // Mipmaps are built only for trilinear textures that ask for a chain. They are rebuilt on each
    // upload, as they would otherwise still show the old pixels. Trilinear without a chain falls
    // back to plain linear.
    const bool mipmapped = texture.MipChain() && texture.Filter == Texture2D::FilterMode::Trilinear;
    if (mipmapped) gl.GenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = texture.Filter == Texture2D::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    GLint wrap = GL_REPEAT;
    switch (texture.Wrap) {
        case Texture2D::WrapMode::Repeat: wrap = GL_REPEAT; break;
        case Texture2D::WrapMode::Clamp: wrap = GL_CLAMP_TO_EDGE; break;
        // Neither OpenGL 3.3 core nor ES 3.0 can mirror just once, so MirrorOnce repeats like
        // Mirror.
        case Texture2D::WrapMode::Mirror:
        case Texture2D::WrapMode::MirrorOnce: wrap = GL_MIRRORED_REPEAT; break;
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    cached.InstanceId = texture.InstanceId();
    cached.Revision = texture.Revision();
    cached.Filter = texture.Filter;
    cached.Wrap = texture.Wrap;
}

// Sweeps the cache on every 300th frame rather than each frame, so a texture can outlive its idle
// limit by most of another 300.
void GlRenderBackend::State::ReleaseIdleTextures() {
    if (frameNumber % TEXTURE_IDLE_FRAMES != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        // A texture last used in frame 10 has been idle for 290 frames at the sweep in frame 300
        // and stays; at frame 600 the gap is 590 and it goes. If it is drawn again, TextureFor
        // uploads it afresh.
        if (frameNumber - it->second.LastUsed > TEXTURE_IDLE_FRAMES) {
            gl.DeleteTextures(1, &it->second.Id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes the program current and fills in the camera, light, shadow and fog values it uses. The
// program keeps them, so one call serves its later draws until the frame's values change.
void GlRenderBackend::State::SetSceneUniforms(const Program& program, const RenderFrame& frame) {
    gl.UseProgram(program.Id);
    gl.UniformMatrix4fv(program.View, 1, GL_FALSE, frame.View.values);
    gl.UniformMatrix4fv(program.Projection, 1, GL_FALSE, frame.Projection.values);
    // The location of the light's direction stands for all three light uniforms; programs without
    // it skip the block.
    if (program.LightDirection >= 0) {
        const Vector3 direction = frame.LightDirection.Normalized();
        gl.Uniform3f(program.LightDirection, direction.x, direction.y, direction.z);
        gl.Uniform3f(program.LightColor, frame.LightColor.r, frame.LightColor.g, frame.LightColor.b);
        gl.Uniform3f(program.Ambient, frame.Ambient.r, frame.Ambient.g, frame.Ambient.b);
    }
    if (program.Shadows >= 0) {
        gl.Uniform1i(program.Shadows, frame.Shadows ? 1 : 0);
        // Clip space to the map's texture coordinates and depth, less a little bias that keeps lit
        // surfaces from shadowing themselves.
        const Matrix4x4 lookup = Matrix4x4::Translate({0.5f, 0.5f, 0.5f - SHADOW_BIAS}) *
                                 Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * frame.ShadowViewProjection;
        // With w = 1, clip x and y from -1 to 1 become 0 to 1, and a clip depth of 0.2 becomes 0.5
        // * 0.2 + 0.498 = 0.598.
        gl.UniformMatrix4fv(program.ShadowLookup, 1, GL_FALSE, lookup.values);
    }
    gl.Uniform3f(program.FogColor, frame.FogColor.r, frame.FogColor.g, frame.FogColor.b);
    if (frame.FogMode == SceneSettings::FogMode::Linear) {
        // Linear fog is sent as the slope and offset of a line that is 1 at FogStart and 0 at
        // FogEnd. From 10 to 60 the span is 50, giving -0.02 and 1.2: at 10 that makes 1.0, at 60
        // it makes 0. The lower limit avoids dividing by zero when start and end coincide.
        const float span = std::max(frame.FogEnd - frame.FogStart, 1e-5f);
        gl.Uniform3f(program.Fog, -1.0f / span, frame.FogEnd / span, 0.0f);
    } else {
        gl.Uniform3f(program.Fog, frame.FogDensity, 0.0f, 0.0f);
    }
}

// Draws count instances from index first of the instance buffer, which Draw must have filled. The
// caller chooses the program, and all instances must match kind as SameRun defines it.
void GlRenderBackend::State::DrawMeshRun(const RenderFrame::MeshInstance& kind, std::size_t first, std::size_t count,
                                         bool instanced, FrameStats& stats) {
    const Mesh& mesh = meshes[static_cast<std::size_t>(kind.Mesh)];
    gl.BindVertexArray(mesh.Vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id);
    // The mirror in the view matrix turns front faces clockwise on screen; a mirrored model turns them back.
    gl.FrontFace(kind.Mirrored ? GL_CCW : GL_CW);
    // Without instancing, the same loop issues one call per instance from the same buffer.
    const std::size_t perCall = instanced ? count : 1;
    for (std::size_t start = first; start < first + count; start += perCall) {
        constexpr auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
        // These OpenGL versions have no draw call that starts at a given instance, so the
        // attributes are pointed at the start of the run instead: instance 5 begins at byte 5 *
        // 132 = 660.
        const std::size_t base = start * sizeof(GpuInstance);
        for (GLuint column = 0; column < 4; ++column)
            gl.VertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + column, 4, GL_FLOAT, GL_FALSE, stride,
                                   Offset(base + offsetof(GpuInstance, Model) + column * 4 * sizeof(float)));
        for (GLuint column = 0; column < 3; ++column)
            gl.VertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                   Offset(base + offsetof(GpuInstance, Normal) + column * 3 * sizeof(float)));
        gl.VertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + 7, 4, GL_FLOAT, GL_FALSE, stride,
                               Offset(base + offsetof(GpuInstance, ColorA)));
        gl.VertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + 8, 4, GL_FLOAT, GL_FALSE, stride,
                               Offset(base + offsetof(GpuInstance, ColorB)));
        gl.DrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                 static_cast<GLsizei>(perCall));
        ++stats.DrawCalls;
        // A mesh of 36 indices drawn for 5 instances counts as 12 * 5 = 60 triangles.
        stats.Triangles += mesh.IndexCount / 3 * static_cast<int>(perCall);
        stats.Instances += static_cast<int>(perCall);
    }
}

// Needs a current context, since the functions are loaded and called at once. Throws when the
// context is too old, a function is missing, a shader does not build or the shadow framebuffer is
// incomplete.
GlRenderBackend::GlRenderBackend(GlProcLoader loader, GlDialect dialect) : state(std::make_unique<State>(loader)) {
    auto& gl = state->gl;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    const bool es = dialect == GlDialect::Es300;
    const int neededMinor = es ? 0 : 3;
    // Desktop 3.2 is refused and 4.1 accepted; ES passes from 3.0. If the version queries fail,
    // both numbers stay 0 and the context is refused.
    if (major < 3 || (major == 3 && minor < neededMinor))
        throw std::runtime_error("OpenGL: the context is version " + std::to_string(major) + "." +
                                 std::to_string(minor) + (es ? "; ES 3.0 is needed" : "; 3.3 core is needed"));
    // ES has no default float or shadow sampler precision in fragment shaders; WebGL2 guarantees highp.
    state->prelude =
        es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
           : "#version 330 core\n";
    const std::string& prelude = state->prelude;
    // Linear fog builds now, so that a shader which does not build fails here; the other modes build
    // when a frame first fogs with them.
    state->UseFogMode(static_cast<int>(SceneSettings::FogMode::Linear));
    state->overlay = state->Link("overlay", prelude + Shaders::OverlayVertex, prelude + Shaders::OverlayFragment);
    state->sky = state->Link("sky", prelude + Shaders::SkyVertex, prelude + Shaders::SkyFragment);
    // Unlit, so one program serves every fog mode.
    state->gradient = state->Link("gradient mesh", prelude + Shaders::MeshVertex,
                                  prelude + "#define GRADIENT\n" + Shaders::MeshFragment);
    state->meshShadow =
        state->Link("mesh shadow", prelude + Shaders::MeshShadowVertex, prelude + Shaders::ShadowFragment);
    state->modelShadow = state->Link("model shadow", prelude + Shaders::Skinning + Shaders::ModelShadowVertex,
                                     prelude + Shaders::ShadowFragment);
    state->skinnedModelShadow = state->Link(
        "skinned model shadow", prelude + "#define SKINNED\n" + Shaders::Skinning + Shaders::ModelShadowVertex,
        prelude + Shaders::ShadowFragment);
    state->BuildMeshes();
    state->BuildStreams();
    state->BuildShadowMap();
    // Less-or-equal lets the sky pass at the far plane, where its depth equals the cleared value;
    // a strict less would reject it.
    gl.DepthFunc(GL_LEQUAL);
    gl.CullFace(GL_BACK);
}

// The context must still be current. OpenGL ignores the name 0 when deleting, so unused slots do
// no harm.
GlRenderBackend::~GlRenderBackend() {
    auto& gl = state->gl;
    for (auto& [texture, cached] : state->textures) gl.DeleteTextures(1, &cached.Id);
    gl.DeleteTextures(1, &state->whiteTexture);
    gl.DeleteTextures(1, &state->shadowTexture);
    gl.DeleteFramebuffers(1, &state->shadowFramebuffer);
    for (auto& [model, buffers] : state->models) state->DeleteMeshes(buffers.Meshes);
    for (State::Mesh& mesh : state->meshes) {
        gl.DeleteVertexArrays(1, &mesh.Vao);
        gl.DeleteBuffers(1, &mesh.Vertices);
        gl.DeleteBuffers(1, &mesh.Indices);
    }
    const GLuint vaos[3] = {state->worldVao, state->overlayVao, state->casterVao};
    gl.DeleteVertexArrays(3, vaos);
    const GLuint buffers[4] = {state->instanceBuffer.Id, state->worldBuffer.Id, state->overlayBuffer.Id,
                               state->casterBuffer.Id};
    gl.DeleteBuffers(4, buffers);
    // Covers each fog mode that was built, including the one whose copies sit in lit, glossy,
    // world, model and skinnedModel; deleting those too would free the same names twice.
    for (const State::FoggedPrograms& programs : state->fogged)
        for (const State::Program* program :
             {&programs.Lit, &programs.Glossy, &programs.World, &programs.Model, &programs.SkinnedModel})
            if (program->Id != 0) gl.DeleteProgram(program->Id);
    for (const State::Program* program : {&state->gradient, &state->overlay, &state->meshShadow, &state->modelShadow,
                                          &state->skinnedModelShadow, &state->sky})
        gl.DeleteProgram(program->Id);
}

std::string GlRenderBackend::DeviceDescription() const {
    const auto text = [&](GLenum name) {
        // GetString can return null, for instance after an error, and a std::string must not be
        // made from that.
        const GLubyte* value = state->gl.GetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

// Renders one frame into the default framebuffer and adds to stats. Without a camera, only the
// background and the overlay are drawn.
void GlRenderBackend::Draw(const RenderFrame& frame, FrameStats& stats) {
    State& s = *state;
    auto& gl = s.gl;
    // Counted before any texture is touched, so LastUsed is at least 1 once a texture has been
    // drawn.
    ++s.frameNumber;
    s.width = frame.Width;
    s.height = frame.Height;
    // Mode 0 means no fog; other values come straight from the frame's enum and select the entry
    // in fogged.
    const int fogMode = frame.HasCamera && frame.Fog ? static_cast<int>(frame.FogMode) : 0;
    if (fogMode != s.fogMode) s.UseFogMode(fogMode);
    if (frame.HasCamera) {
        // Opaque instances first, then the transparent ones in the order they draw, so that
        // neighbours of one kind lie side by side in the buffer.
        s.staging.clear();
        // With 10 opaque instances and the transparent order mesh, sprite, mesh, the meshes land
        // in slots 10 and 11, which is what this list then holds. Sprites take no slot.
        s.transparentSlots.clear();
        for (const RenderFrame::MeshInstance& instance : frame.Opaque) s.staging.push_back(ToGpu(instance));
        for (const RenderFrame::TransparentItem& item : frame.Transparent)
            if (item.Type == RenderFrame::TransparentItem::Kind::Mesh) {
                s.transparentSlots.push_back(static_cast<std::uint32_t>(s.staging.size()));
                s.staging.push_back(ToGpu(frame.TransparentMeshes[item.Index]));
            }
        s.Upload(s.instanceBuffer, s.staging.data(), s.staging.size() * sizeof(GpuInstance));
        // Before the scene is drawn, so the shadow map is ready for the lit shaders to read.
        if (frame.Shadows) s.DrawShadowMap(frame, stats);
    }
    gl.Viewport(0, 0, frame.Width, frame.Height);
    // Clearing depth obeys the depth mask, so writes must be on before the clear below.
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(frame.Background.r, frame.Background.g, frame.Background.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.ActiveTexture(GL_TEXTURE0);

    if (frame.HasCamera) {
        s.Upload(s.worldBuffer, frame.WorldVertices.data(),
                 frame.WorldVertices.size() * sizeof(RenderFrame::WorldVertex));

        gl.Enable(GL_DEPTH_TEST);
        gl.Disable(GL_BLEND);
        gl.Enable(GL_CULL_FACE);
        // The three mesh programs are filled here for the opaque and the transparent pass alike.
        // The lit one goes last, so that it is current when the loop starts, as the pointer below
        // assumes.
        s.SetSceneUniforms(s.gradient, frame);
        s.SetSceneUniforms(s.glossy, frame);
        s.SetSceneUniforms(s.lit, frame);
        const State::Program* current = &s.lit;
        // Takes the longest run of like neighbours at a time. Opaque instances were staged from
        // index 0 in this same order, so a position in frame.Opaque is also its slot in the
        // instance buffer.
        for (std::size_t first = 0; first < frame.Opaque.size();) {
            std::size_t end = first + 1;
            while (end < frame.Opaque.size() && SameRun(frame.Opaque[end], frame.Opaque[first])) ++end;
            const State::Program& program = s.LitProgramOf(frame.Opaque[first]);
            if (current != &program) gl.UseProgram((current = &program)->Id);
            s.DrawMeshRun(frame.Opaque[first], first, end - first, instancing, stats);
            first = end;
        }
        s.DrawModels(frame, stats, false);
        if (frame.Sky) {
            // After the opaque geometry, at the far plane: only what it left uncovered is filled.
            gl.DepthMask(GL_FALSE);
            gl.Disable(GL_CULL_FACE);
            gl.UseProgram(s.sky.Id);
            gl.Uniform3f(s.sky.SkyBottom, frame.SkyBottom.r, frame.SkyBottom.g, frame.SkyBottom.b);
            gl.Uniform3f(s.sky.SkyTop, frame.SkyTop.r, frame.SkyTop.g, frame.SkyTop.b);
            // A core profile draws nothing unless some vertex array is bound. A single triangle of
            // three vertices is drawn.
            gl.BindVertexArray(s.worldVao);
            gl.DrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.DrawCalls;
            ++stats.Triangles;
        }

        gl.Enable(GL_BLEND);
        // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1.0 gives 0.5
        // + 0.5 = 1.0, where the colour factors would give 0.75.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but write none, so they do
        // not hide each other.
        gl.DepthMask(GL_FALSE);
        // Blended model surfaces go first: over everything opaque, under the sorted transparent pass.
        s.DrawModels(frame, stats, true);
        gl.Disable(GL_CULL_FACE);
        s.SetSceneUniforms(s.world, frame);
        // Counts the transparent meshes drawn so far. It differs from i, which counts sprites and
        // ribbons as well.
        std::size_t meshSlot = 0;
        current = &s.world;
        for (std::size_t i = 0; i < frame.Transparent.size();) {
            const RenderFrame::TransparentItem& item = frame.Transparent[i];
            if (item.Type == RenderFrame::TransparentItem::Kind::Geometry) {
                if (current != &s.world) {
                    gl.UseProgram((current = &s.world)->Id);
                    gl.Disable(GL_CULL_FACE);  // sprites and ribbons show both sides
                }
                const RenderFrame::Geometry& geometry = frame.Geometries[item.Index];
                // Neighbours in the order whose corners follow on in the buffer with the same
                // texture (the effects of one obstacle) go out as one draw.
                std::uint32_t vertexCount = geometry.VertexCount;
                // Geometry starting at vertex 12 with 6 vertices is joined only by one that starts
                // at 18. The loop leaves i on the first item not taken, so the continue below
                // needs no step of its own.
                for (++i; i < frame.Transparent.size() &&
                          frame.Transparent[i].Type == RenderFrame::TransparentItem::Kind::Geometry;
                     ++i) {
                    const RenderFrame::Geometry& next = frame.Geometries[frame.Transparent[i].Index];
                    if (next.Texture != geometry.Texture || next.FirstVertex != geometry.FirstVertex + vertexCount)
                        break;
                    vertexCount += next.VertexCount;
                }
                gl.BindTexture(GL_TEXTURE_2D, s.TextureFor(geometry.Texture));
                gl.BindVertexArray(s.worldVao);
                gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(geometry.FirstVertex),
                              static_cast<GLsizei>(vertexCount));
                ++stats.DrawCalls;
                stats.Triangles += static_cast<int>(vertexCount / 3);
                continue;
            }
            const RenderFrame::MeshInstance& kind = frame.TransparentMeshes[item.Index];
            const State::Program& program = s.LitProgramOf(kind);
            // Culling changes together with the program: moving from the world program to a mesh
            // program turns it on, and moving back turns it off.
            if (current != &program) {
                gl.UseProgram((current = &program)->Id);
                gl.Enable(GL_CULL_FACE);  // a see-through box shows its near faces only
            }
            std::size_t end = i + 1;
            while (end < frame.Transparent.size() && frame.Transparent[end].Type == item.Type &&
                   SameRun(frame.TransparentMeshes[frame.Transparent[end].Index], kind))
                ++end;
            // The run's items were staged one after another, so its first slot is enough; meshSlot
            // then moves past the run. A sprite between two meshes ends a run, which keeps the
            // sorted order.
            s.DrawMeshRun(kind, s.transparentSlots[meshSlot], end - i, instancing, stats);
            meshSlot += end - i;
            i = end;
        }
        // Restores depth writes that the sky and the transparent pass turned off.
        gl.DepthMask(GL_TRUE);
    }

    // Outside the camera branch, so the interface shows even when no camera renders.
    if (frame.Overlay && !frame.Overlay->Empty()) {
        const OverlayDrawList& overlay = *frame.Overlay;
        // With no depth test, later batches cover earlier ones, so the list's order is the
        // stacking order.
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(s.overlay.Id);
        // Overlay positions are in pixels and need the screen's size to be mapped to clip space.
        // If the list gives none, or one with a side of 0, the frame's size is used.
        const Vector2 screen = overlay.ScreenSize.x > 0 && overlay.ScreenSize.y > 0
                                   ? overlay.ScreenSize
                                   : Vector2{static_cast<float>(frame.Width), static_cast<float>(frame.Height)};
        gl.Uniform2f(s.overlay.Screen, screen.x, screen.y);
        s.Upload(s.overlayBuffer, overlay.Vertices().data(), overlay.Vertices().size() * sizeof(UiVertex));
        gl.BindVertexArray(s.overlayVao);
        for (const OverlayDrawList::Batch& batch : overlay.Batches()) {
            gl.BindTexture(GL_TEXTURE_2D, s.TextureFor(batch.Texture));
            gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.FirstVertex), static_cast<GLsizei>(batch.VertexCount));
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(batch.VertexCount / 3);
        }
    }
    gl.BindVertexArray(0);
    // Runs after the draws, so textures used in this frame are already marked and survive the
    // sweep.
    s.ReleaseIdleTextures();
}

void GlRenderBackend::Finish() { state->gl.Finish(); }

// Returns the last drawn frame as tightly packed RGBA bytes with the top row first. Before the
// first Draw both sizes are 0 and the result is empty.
void GlRenderBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    State& s = *state;
    width = s.width;
    height = s.height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    if (rgba.empty()) return;
    s.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    s.gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL reads the bottom row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in through one spare row. At height 5, rows 0 and 4 trade
    // places, then 1 and 3, and row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

}  // namespace Engine
