#pragma once

namespace Engine {

class FieldVisitor;

// One point of an animation curve: its value at a time.
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;

    void Reflect(FieldVisitor& v);
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace Engine
