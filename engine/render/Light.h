#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace Engine {

// A light source: directional lights shine along the transform's +Z everywhere; point
// lights shine from the object's position out to their range.
class Light : public Behaviour {
public:
    enum class Kind { Directional, Point };
    // Directional lights only: a shadow map over the part of the scene in view; soft ones are
    // filtered over the neighbouring texels.
    enum class ShadowKind { None, Hard, Soft };

    Kind Type = Kind::Directional;
    ShadowKind Shadows = ShadowKind::None;
    float Intensity = 1.0f;
    // World units; point lights only.
    float Range = 10.0f;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void Reflect(FieldVisitor& v) override;

private:
    Color color = Color::White();
};

}  // namespace Engine
