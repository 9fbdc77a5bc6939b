#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws the particles of the particle system on its object with the renderer's materials:
// as camera-facing squares, as ribbons (confetti: a bent strip Length times as long as it is
// wide, turned by the particle's rotation, shaded on both faces by the scene's light), or as
// camera-facing rings whose band is RingWidth of their radius.
class ParticleSystemRenderer : public Renderer {
public:
    enum class Mode { Billboard, Ribbon, Ring };

    Mode RenderMode = Mode::Billboard;
    float Length = 3.0f;
    float RingWidth = 0.25f;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
