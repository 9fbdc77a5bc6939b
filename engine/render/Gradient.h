#pragma once

#include "engine/core/Color.h"
#include "engine/render/GradientAlphaKey.h"
#include "engine/render/GradientColorKey.h"

#include <span>
#include <vector>

namespace Engine {

class FieldVisitor;

// Colour over a time of 0..1, from colour keys and separate alpha keys. Keys are kept
// sorted by time (content may list them in any order). Before the first key and after
// the last one the gradient holds that key's value.
//
// In content: {"ColorKeys": [{"Color": "#FF0000", "Time": 0}, {"Color": "#0000FF", "Time": 1}],
//              "AlphaKeys": [{"Alpha": 1, "Time": 0}], "Mode": "Blend"}
class Gradient {
public:
    enum class Mode {
        // Keys blend linearly into each other.
        Blend,
        // Each key's value holds from the previous key's time up to its own.
        Fixed,
    };

    // White and opaque everywhere: white colour keys and opaque alpha keys at 0 and 1.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, Mode mode = Mode::Blend);

    // Time is clamped to 0..1. Without colour keys the colour is white; without alpha keys it is opaque.
    Engine::Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Copies the keys into the room the gradient has, which a gradient set again and again (a
    // blend of skins) has once it held as many.
    void AssignKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);
    Mode BlendMode() const { return mode; }
    void SetBlendMode(Mode value) { mode = value; }

    void Reflect(FieldVisitor& v);
    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    void SortKeys();

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Mode mode = Mode::Blend;
};

}  // namespace Engine
