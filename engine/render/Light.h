#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace Engine {

// A light source: directional lights shine along the transform's +Z everywhere; point
// lights shine from the object's position out to their range.
class Light : public Behaviour {
public:
    enum class Kind { Directional, Point };

    Kind Type = Kind::Directional;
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
