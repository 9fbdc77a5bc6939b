/*
 * Works out how much of a shake is left at a given moment, and lists the signal's fields for
 * visitors.
 */
#include "engine/render/CameraImpulseSignal.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

float CameraImpulseSignal::Envelope(float seconds, float duration) {
    if (!(duration > 0) || seconds < 0 || seconds >= duration) return 0.0f;
    const float left = 1.0f - seconds / duration;
    // Halfway through, left is 0.5 and the share 0.25.
    return left * left;
}

void CameraImpulseSignal::Reflect(FieldVisitor& v) {
    v.Field("PositionAmplitude", PositionAmplitude);
    v.Field("RotationAmplitude", RotationAmplitude);
    v.Field("Frequency", Frequency);
    v.Field("Duration", Duration);
}

}  // namespace Engine
