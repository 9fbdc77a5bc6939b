#pragma once

#include "engine/render/IRenderBackend.h"

#include <memory>
#include <string>

namespace Engine {

// Looks up an OpenGL function by name (SDL_GL_GetProcAddress, eglGetProcAddress); null
// when the driver lacks it.
using GlProcLoader = void* (*)(const char* name);

// The OpenGL flavour of the context, which picks the shaders' prelude.
enum class GlDialect { Desktop330, Es300 };
#ifdef __EMSCRIPTEN__
inline constexpr GlDialect PLATFORM_GL_DIALECT = GlDialect::Es300;  // WebGL2
#else
inline constexpr GlDialect PLATFORM_GL_DIALECT = GlDialect::Desktop330;
#endif

// Draws frames with OpenGL 3.3 core or ES 3.0 into the current context's default framebuffer.
// Opaque meshes of one kind draw as one instanced call, colours per instance; the
// transparent pass merges neighbours of one kind the same way. Textures upload when
// first drawn and again whenever their revision changes; ones not drawn for a while are
// released.
class GlRenderBackend final : public IRenderBackend {
public:
    // Needs an OpenGL 3.3 core (or, for Es300, an ES 3.0) context current on this thread, for
    // as long as the backend lives. Throws std::runtime_error naming a function the driver
    // lacks, a version that is too old or a shader that does not build. Draw throws the same
    // when the shaders of a fog mode drawn for the first time do not build.
    explicit GlRenderBackend(GlProcLoader loader, GlDialect dialect = PLATFORM_GL_DIALECT);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // On by default; off draws every mesh instance with a call of its own (for comparison).
    void SetInstancing(bool value) { instancing = value; }
    bool Instancing() const { return instancing; }
    // The driver's renderer and version strings.
    std::string DeviceDescription() const;

    // Waits until everything drawn so far is on the framebuffer (for timing a frame).
    void Finish();

    void Draw(const RenderFrame& frame, FrameStats& stats) override;
    void ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;

private:
    struct State;
    std::unique_ptr<State> state;
    bool instancing = true;
};

}  // namespace Engine
