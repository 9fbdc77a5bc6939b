#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws the particles of the particle system on its object, as camera-facing quads
// with the renderer's materials.
class ParticleSystemRenderer : public Renderer {};

}  // namespace Engine
