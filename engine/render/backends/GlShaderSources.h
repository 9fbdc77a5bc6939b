#pragma once

// The GLSL of engine/render/shaders, embedded at build time, without a #version line: the
// backend puts the platform's prelude in front (see GlShaderDialect).
namespace Engine::Shaders {

extern const char* const Fog;
extern const char* const Shadow;
extern const char* const Skinning;
extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const ModelVertex;
extern const char* const ModelFragment;
extern const char* const MeshShadowVertex;
extern const char* const ModelShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const WorldVertex;
extern const char* const WorldFragment;
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace Engine::Shaders
