#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {
class CameraRig;
}

// Turns the level's camera round when the level is won, to face the runner from ahead and
// below the finish arch, so its dance is seen between the win panel's texts and its button
// instead of from behind, through the arch.
class WinCameraBehaviour : public Engine::Behaviour {
public:
    // Where the camera goes from the followed point, and how it is turned there (degrees).
    Engine::Vector3 winOffset{0.0f, 4.0f, 8.0f};
    Engine::Vector3 winRotation{15.0f, 180.0f, 0.0f};
    // The turn's length; the rig's own smoothing carries the move.
    float turnSeconds = 0.8f;

    void FrameTheWin();
    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::CameraRig> rig;
};
