#pragma once

#include "engine/core/Color.h"

namespace Engine {

class FieldVisitor;

// The colour a gradient has at one time (0..1); its alpha is ignored.
struct GradientColorKey {
    Engine::Color Color = Engine::Color::White();
    float Time = 0.0f;

    void Reflect(FieldVisitor& v);
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

}  // namespace Engine
