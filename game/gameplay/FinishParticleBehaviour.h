#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

// The finish effect: plays once for every win while enabled.
class FinishParticleBehaviour : public Engine::Behaviour {
public:
    void OnLevelWin();

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::ParticleSystem> particle;
};
