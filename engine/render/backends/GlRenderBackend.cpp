#include "engine/render/backends/GlRenderBackend.h"

#include "engine/render/backends/GlFunctions.h"
#include "engine/render/backends/GlShaderSources.h"

#include "engine/render/FrameStats.h"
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
    float Model[16];
    float Normal[9];
    float ColorA[4];
    float ColorB[4];
};
constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 3;
constexpr int MESH_KINDS = 6;
// Frames a texture may go undrawn before its GPU copy is released.
constexpr std::uint64_t TEXTURE_IDLE_FRAMES = 300;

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

bool SameRun(const RenderFrame::MeshInstance& a, const RenderFrame::MeshInstance& b) {
    return a.Mesh == b.Mesh && a.Shader == b.Shader && a.Mirrored == b.Mirrored;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

struct GlRenderBackend::State {
    explicit State(GlProcLoader loader) : gl(loader) {}

    struct Program {
        GLuint Id = 0;
        GLint View = -1, Projection = -1, Gradient = -1, LightDirection = -1, LightColor = -1, Ambient = -1;
        GLint FogMode = -1, FogColor = -1, Fog = -1, Texture = -1, Screen = -1, AlphaOnly = -1;
    };
    struct Mesh {
        GLuint Vao = 0, Vertices = 0, Indices = 0;
        GLsizei IndexCount = 0;
    };
    struct StreamBuffer {
        GLuint Id = 0;
        std::size_t Capacity = 0;
    };
    struct CachedTexture {
        GLuint Id = 0;
        int InstanceId = 0;
        std::uint64_t Revision = 0;
        std::uint64_t LastUsed = 0;
        Texture2D::FilterMode Filter = Texture2D::FilterMode::Bilinear;
        Texture2D::WrapMode Wrap = Texture2D::WrapMode::Repeat;
    };

    GlFunctions gl;
    Program lit, world, overlay;
    std::array<Mesh, MESH_KINDS> meshes{};
    StreamBuffer instanceBuffer, worldBuffer, overlayBuffer;
    GLuint worldVao = 0, overlayVao = 0, whiteTexture = 0;
    std::unordered_map<const Texture2D*, CachedTexture> textures;
    std::vector<GpuInstance> staging;
    std::vector<std::uint32_t> transparentSlots;
    std::uint64_t frameNumber = 0;
    int width = 0, height = 0;

    GLuint Compile(GLenum kind, const std::string& source, const char* name);
    Program Link(const char* name, const std::string& vertex, const std::string& fragment);
    void BuildMeshes();
    void BuildStreams();
    void Upload(StreamBuffer& buffer, const void* data, std::size_t bytes);
    GLuint TextureFor(const Texture2D* texture);
    void UploadTexture(CachedTexture& cached, const Texture2D& texture);
    void ReleaseIdleTextures();
    void SetSceneUniforms(const Program& program, const RenderFrame& frame);
    void DrawMeshRun(const RenderFrame::MeshInstance& kind, std::size_t first, std::size_t count, bool instanced,
                     FrameStats& stats);
};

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
        throw std::runtime_error(std::string("OpenGL: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

GlRenderBackend::State::Program GlRenderBackend::State::Link(const char* name, const std::string& vertex,
                                                             const std::string& fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    Program program;
    program.Id = gl.CreateProgram();
    gl.AttachShader(program.Id, vs);
    gl.AttachShader(program.Id, fs);
    gl.LinkProgram(program.Id);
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
    const auto at = [&](const char* uniform) { return gl.GetUniformLocation(program.Id, uniform); };
    program.View = at("uView");
    program.Projection = at("uProjection");
    program.Gradient = at("uGradient");
    program.LightDirection = at("uLightDirection");
    program.LightColor = at("uLightColor");
    program.Ambient = at("uAmbient");
    program.FogMode = at("uFogMode");
    program.FogColor = at("uFogColor");
    program.Fog = at("uFog");
    program.Texture = at("uTexture");
    program.Screen = at("uScreen");
    program.AlphaOnly = at("uAlphaOnly");
    gl.UseProgram(program.Id);
    if (program.Texture >= 0) gl.Uniform1i(program.Texture, 0);
    return program;
}

void GlRenderBackend::State::BuildMeshes() {
    gl.GenBuffers(1, &instanceBuffer.Id);
    for (int kind = 0; kind < MESH_KINDS; ++kind) {
        const PrimitiveMesh& source = PrimitiveMesh::Of(static_cast<MeshRenderer::Primitive>(kind));
        Mesh& mesh = meshes[static_cast<std::size_t>(kind)];
        gl.GenVertexArrays(1, &mesh.Vao);
        gl.BindVertexArray(mesh.Vao);
        gl.GenBuffers(1, &mesh.Vertices);
        gl.BindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.Vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                      source.Vertices.data(), GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(PrimitiveMesh::Vertex));
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Normal)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveMesh::Vertex, Height)));
        gl.GenBuffers(1, &mesh.Indices);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.Indices.size() * sizeof(std::uint16_t)),
                      source.Indices.data(), GL_STATIC_DRAW);
        mesh.IndexCount = static_cast<GLsizei>(source.Indices.size());
        for (GLuint attribute = FIRST_INSTANCE_ATTRIBUTE; attribute < FIRST_INSTANCE_ATTRIBUTE + 9; ++attribute) {
            gl.EnableVertexAttribArray(attribute);
            gl.VertexAttribDivisor(attribute, 1);
        }
    }
    gl.BindVertexArray(0);
}

void GlRenderBackend::State::BuildStreams() {
    const auto layout = [&](GLuint& vao, StreamBuffer& buffer, GLsizei stride, std::size_t position, std::size_t color,
                            std::size_t uv) {
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &buffer.Id);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer.Id);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(position));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(color));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(uv));
    };
    layout(worldVao, worldBuffer, sizeof(RenderFrame::WorldVertex), offsetof(RenderFrame::WorldVertex, Position),
           offsetof(RenderFrame::WorldVertex, Tint), offsetof(RenderFrame::WorldVertex, Uv));
    layout(overlayVao, overlayBuffer, sizeof(UiVertex), offsetof(UiVertex, Position), offsetof(UiVertex, Color),
           offsetof(UiVertex, Uv0));
    gl.BindVertexArray(0);

    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlRenderBackend::State::Upload(StreamBuffer& buffer, const void* data, std::size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer.Id);
    if (bytes > buffer.Capacity) buffer.Capacity = std::max(bytes, buffer.Capacity * 2);
    // A fresh store each frame (orphaning): the driver need not wait for draws that still read the old one.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

GLuint GlRenderBackend::State::TextureFor(const Texture2D* texture) {
    if (!texture || !texture->IsReadable()) return whiteTexture;
    CachedTexture& cached = textures[texture];
    if (cached.Id == 0) gl.GenTextures(1, &cached.Id);
    // A texture freed and another made at its address differ in instance id.
    if (cached.InstanceId != texture->InstanceId() || cached.Revision != texture->Revision() || cached.LastUsed == 0)
        UploadTexture(cached, *texture);
    else
        gl.BindTexture(GL_TEXTURE_2D, cached.Id);
    if (cached.Filter != texture->Filter || cached.Wrap != texture->Wrap) UploadTexture(cached, *texture);
    cached.LastUsed = frameNumber;
    return cached.Id;
}

void GlRenderBackend::State::UploadTexture(CachedTexture& cached, const Texture2D& texture) {
    gl.BindTexture(GL_TEXTURE_2D, cached.Id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a texture is its bottom row, as OpenGL expects.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  texture.GetPixels32().data());
    const bool mipmapped = texture.MipChain() && texture.Filter == Texture2D::FilterMode::Trilinear;
    if (mipmapped) gl.GenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = texture.Filter == Texture2D::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    GLint wrap = GL_REPEAT;
    switch (texture.Wrap) {
        case Texture2D::WrapMode::Repeat: wrap = GL_REPEAT; break;
        case Texture2D::WrapMode::Clamp: wrap = GL_CLAMP_TO_EDGE; break;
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

void GlRenderBackend::State::ReleaseIdleTextures() {
    if (frameNumber % TEXTURE_IDLE_FRAMES != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        if (frameNumber - it->second.LastUsed > TEXTURE_IDLE_FRAMES) {
            gl.DeleteTextures(1, &it->second.Id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderBackend::State::SetSceneUniforms(const Program& program, const RenderFrame& frame) {
    gl.UseProgram(program.Id);
    gl.UniformMatrix4fv(program.View, 1, GL_FALSE, frame.View.values);
    gl.UniformMatrix4fv(program.Projection, 1, GL_FALSE, frame.Projection.values);
    if (program.LightDirection >= 0) {
        const Vector3 direction = frame.LightDirection.Normalized();
        gl.Uniform3f(program.LightDirection, direction.x, direction.y, direction.z);
        gl.Uniform3f(program.LightColor, frame.LightColor.r, frame.LightColor.g, frame.LightColor.b);
        gl.Uniform3f(program.Ambient, frame.Ambient.r, frame.Ambient.g, frame.Ambient.b);
    }
    gl.Uniform1i(program.FogMode, frame.Fog ? static_cast<GLint>(frame.FogMode) : 0);
    gl.Uniform3f(program.FogColor, frame.FogColor.r, frame.FogColor.g, frame.FogColor.b);
    gl.Uniform3f(program.Fog, frame.FogDensity, frame.FogStart, frame.FogEnd);
}

void GlRenderBackend::State::DrawMeshRun(const RenderFrame::MeshInstance& kind, std::size_t first, std::size_t count,
                                         bool instanced, FrameStats& stats) {
    const Mesh& mesh = meshes[static_cast<std::size_t>(kind.Mesh)];
    gl.BindVertexArray(mesh.Vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id);
    gl.Uniform1i(lit.Gradient, kind.Shader == RenderFrame::Shading::Gradient ? 1 : 0);
    // The mirror in the view matrix turns front faces clockwise on screen; a mirrored model turns them back.
    gl.FrontFace(kind.Mirrored ? GL_CCW : GL_CW);
    const std::size_t perCall = instanced ? count : 1;
    for (std::size_t start = first; start < first + count; start += perCall) {
        constexpr auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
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
        stats.Triangles += mesh.IndexCount / 3 * static_cast<int>(perCall);
        stats.Instances += static_cast<int>(perCall);
    }
}

GlRenderBackend::GlRenderBackend(GlProcLoader loader, GlDialect dialect) : state(std::make_unique<State>(loader)) {
    auto& gl = state->gl;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    const bool es = dialect == GlDialect::Es300;
    const int neededMinor = es ? 0 : 3;
    if (major < 3 || (major == 3 && minor < neededMinor))
        throw std::runtime_error("OpenGL: the context is version " + std::to_string(major) + "." +
                                 std::to_string(minor) + (es ? "; ES 3.0 is needed" : "; 3.3 core is needed"));
    // ES has no default float precision in fragment shaders; WebGL2 guarantees highp.
    const std::string prelude = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   : "#version 330 core\n";
    const std::string fog = prelude + Shaders::Fog;
    state->lit = state->Link("lit mesh", prelude + Shaders::MeshVertex, fog + Shaders::MeshFragment);
    state->world = state->Link("world geometry", prelude + Shaders::WorldVertex, fog + Shaders::WorldFragment);
    state->overlay = state->Link("overlay", prelude + Shaders::OverlayVertex, prelude + Shaders::OverlayFragment);
    state->BuildMeshes();
    state->BuildStreams();
    gl.DepthFunc(GL_LEQUAL);
    gl.CullFace(GL_BACK);
}

GlRenderBackend::~GlRenderBackend() {
    auto& gl = state->gl;
    for (auto& [texture, cached] : state->textures) gl.DeleteTextures(1, &cached.Id);
    gl.DeleteTextures(1, &state->whiteTexture);
    for (State::Mesh& mesh : state->meshes) {
        gl.DeleteVertexArrays(1, &mesh.Vao);
        gl.DeleteBuffers(1, &mesh.Vertices);
        gl.DeleteBuffers(1, &mesh.Indices);
    }
    const GLuint vaos[2] = {state->worldVao, state->overlayVao};
    gl.DeleteVertexArrays(2, vaos);
    const GLuint buffers[3] = {state->instanceBuffer.Id, state->worldBuffer.Id, state->overlayBuffer.Id};
    gl.DeleteBuffers(3, buffers);
    for (const State::Program* program : {&state->lit, &state->world, &state->overlay}) gl.DeleteProgram(program->Id);
}

std::string GlRenderBackend::DeviceDescription() const {
    const auto text = [&](GLenum name) {
        const GLubyte* value = state->gl.GetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

void GlRenderBackend::Draw(const RenderFrame& frame, FrameStats& stats) {
    State& s = *state;
    auto& gl = s.gl;
    ++s.frameNumber;
    s.width = frame.Width;
    s.height = frame.Height;
    gl.Viewport(0, 0, frame.Width, frame.Height);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(frame.Background.r, frame.Background.g, frame.Background.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.ActiveTexture(GL_TEXTURE0);

    if (frame.HasCamera) {
        // Opaque instances first, then the transparent ones in the order they draw, so that
        // neighbours of one kind lie side by side in the buffer.
        s.staging.clear();
        s.transparentSlots.clear();
        for (const RenderFrame::MeshInstance& instance : frame.Opaque) s.staging.push_back(ToGpu(instance));
        for (const RenderFrame::TransparentItem& item : frame.Transparent)
            if (item.Type == RenderFrame::TransparentItem::Kind::Mesh) {
                s.transparentSlots.push_back(static_cast<std::uint32_t>(s.staging.size()));
                s.staging.push_back(ToGpu(frame.TransparentMeshes[item.Index]));
            }
        s.Upload(s.instanceBuffer, s.staging.data(), s.staging.size() * sizeof(GpuInstance));
        s.Upload(s.worldBuffer, frame.WorldVertices.data(), frame.WorldVertices.size() * sizeof(RenderFrame::WorldVertex));

        gl.Enable(GL_DEPTH_TEST);
        gl.Disable(GL_BLEND);
        gl.Enable(GL_CULL_FACE);
        s.SetSceneUniforms(s.lit, frame);
        for (std::size_t first = 0; first < frame.Opaque.size();) {
            std::size_t end = first + 1;
            while (end < frame.Opaque.size() && SameRun(frame.Opaque[end], frame.Opaque[first])) ++end;
            s.DrawMeshRun(frame.Opaque[first], first, end - first, instancing, stats);
            first = end;
        }

        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        gl.Disable(GL_CULL_FACE);
        s.SetSceneUniforms(s.world, frame);
        std::size_t meshSlot = 0;
        const State::Program* current = &s.world;
        for (std::size_t i = 0; i < frame.Transparent.size();) {
            const RenderFrame::TransparentItem& item = frame.Transparent[i];
            if (item.Type == RenderFrame::TransparentItem::Kind::Geometry) {
                if (current != &s.world) {
                    gl.UseProgram((current = &s.world)->Id);
                    gl.Disable(GL_CULL_FACE);  // sprites and ribbons show both sides
                }
                const RenderFrame::Geometry& geometry = frame.Geometries[item.Index];
                gl.BindTexture(GL_TEXTURE_2D, s.TextureFor(geometry.Texture));
                gl.BindVertexArray(s.worldVao);
                gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(geometry.FirstVertex),
                              static_cast<GLsizei>(geometry.VertexCount));
                ++stats.DrawCalls;
                stats.Triangles += static_cast<int>(geometry.VertexCount / 3);
                ++i;
                continue;
            }
            if (current != &s.lit) {
                gl.UseProgram((current = &s.lit)->Id);
                gl.Enable(GL_CULL_FACE);  // a see-through box shows its near faces only
            }
            const RenderFrame::MeshInstance& kind = frame.TransparentMeshes[item.Index];
            std::size_t end = i + 1;
            while (end < frame.Transparent.size() && frame.Transparent[end].Type == item.Type &&
                   SameRun(frame.TransparentMeshes[frame.Transparent[end].Index], kind))
                ++end;
            s.DrawMeshRun(kind, s.transparentSlots[meshSlot], end - i, instancing, stats);
            meshSlot += end - i;
            i = end;
        }
        gl.DepthMask(GL_TRUE);
    }

    if (frame.Overlay && !frame.Overlay->Empty()) {
        const OverlayDrawList& overlay = *frame.Overlay;
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(s.overlay.Id);
        const Vector2 screen = overlay.ScreenSize.x > 0 && overlay.ScreenSize.y > 0
                                   ? overlay.ScreenSize
                                   : Vector2{static_cast<float>(frame.Width), static_cast<float>(frame.Height)};
        gl.Uniform2f(s.overlay.Screen, screen.x, screen.y);
        s.Upload(s.overlayBuffer, overlay.Vertices().data(), overlay.Vertices().size() * sizeof(UiVertex));
        gl.BindVertexArray(s.overlayVao);
        for (const OverlayDrawList::Batch& batch : overlay.Batches()) {
            gl.BindTexture(GL_TEXTURE_2D, s.TextureFor(batch.Texture));
            gl.Uniform1i(s.overlay.AlphaOnly, batch.AlphaOnly ? 1 : 0);
            gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.FirstVertex), static_cast<GLsizei>(batch.VertexCount));
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(batch.VertexCount / 3);
        }
    }
    gl.BindVertexArray(0);
    s.ReleaseIdleTextures();
}

void GlRenderBackend::Finish() { state->gl.Finish(); }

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
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

}  // namespace Engine
