/*
 * Adds the particle renderer's own settings to those Renderer reflects.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void ParticleSystemRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    // These numbers must follow the order of Mode's enumerators.
    v.Enum("RenderMode", RenderMode, {{"Billboard", 0}, {"Ribbon", 1}, {"Ring", 2}});
    v.Field("Length", Length);
    v.Field("RingWidth", RingWidth);
}

}  // namespace Engine
