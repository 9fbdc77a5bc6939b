#pragma once

#include "engine/render/Keyframe.h"

#include <vector>

namespace Engine {

class FieldVisitor;

// A value over time given by keyframes, straight between neighbouring keys and level before the
// first and after the last. Keys are kept in time order whatever order they are given in.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From 0 at time 0 to 1 at time 1.
    static AnimationCurve Linear01();

    // 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);

    void Reflect(FieldVisitor& v);

private:
    void Sort();

    std::vector<Keyframe> keys;
};

}  // namespace Engine
