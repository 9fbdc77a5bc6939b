#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraImpulseSignal.h"

namespace Engine {

// Sends camera shakes into its world: every camera rig that listens shakes with each impulse,
// wherever the source stands, so a source among the scene's managers shakes the camera of
// whichever level is loaded. The definition's raw signal gives the shape; an impulse's velocity
// scales it by its length (the default velocity is one unit long).
class CameraImpulseSource : public Component {
public:
    struct Definition {
        Ref<CameraImpulseSignal> RawSignal;

        void Reflect(FieldVisitor& v);
    };

    Definition ImpulseDefinition;
    Vector3 DefaultVelocity{0.0f, -1.0f, 0.0f};

    void GenerateImpulse();
    // Without a signal, or in a world without camera impulses, logs an error and shakes nothing.
    void GenerateImpulse(Vector3 velocity);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
