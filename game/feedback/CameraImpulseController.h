#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraImpulseSignal.h"
#include "engine/render/CameraImpulseSource.h"
#include "game/core/ComponentSingleton.h"
#include "game/feedback/EffectsManager.h"

// The camera side of the effects manager's shakes: while enabled it hears every ShakeCamera and
// sends one impulse of the matching signal through the camera rig's impulse source.
class CameraImpulseController : public Varidezeroz::Core::ComponentSingleton<CameraImpulseController> {
public:
    const Engine::Ref<Engine::CameraImpulseSource>& ImpulseSource() const { return impulseSource; }

    // Light, Medium and Heavy select their signal; any other value keeps the current one.
    void GenerateImpulse(CameraImpulseType type);

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::CameraImpulseSource> impulseSource;
    Engine::Ref<Engine::CameraImpulseSignal> lightSignal;
    Engine::Ref<Engine::CameraImpulseSignal> mediumSignal;
    Engine::Ref<Engine::CameraImpulseSignal> heavySignal;
};
