#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Vector3.h"

namespace Engine {

// The shape of one camera shake: how far the camera swings along and turns about its own axes at
// full strength, how fast it trembles, and how long the shake takes to die out. The swing fades
// with the square of the time left, so a shake starts hard and settles softly.
class CameraImpulseSignal : public DataAsset {
public:
    // World units along the camera's right, up and forward axes.
    Vector3 PositionAmplitude{0.1f, 0.1f, 0.0f};
    // Degrees about the camera's right, up and forward axes.
    Vector3 RotationAmplitude{0.5f, 0.5f, 0.5f};
    // Trembles per second.
    float Frequency = 12.0f;
    // Seconds from the impulse to stillness.
    float Duration = 0.4f;

    // Share of the full swing left this many seconds into a shake of that duration: 1 at the
    // start, 0 from the duration on (and before the start).
    static float Envelope(float seconds, float duration);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
