/*
 * Registers the particle renderer, a type that adds nothing to Renderer.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Engine::ParticleSystemRenderer);
