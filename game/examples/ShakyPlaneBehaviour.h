#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/feedback/EffectsManager.h"

#include <string>

namespace Engine {
class Renderer;
}

namespace Varidezeroz::Examples {

// A plane of the example game: whatever enters its trigger shakes the camera, pops up its text
// in its own colour and adds its score, every time. A finish plane also wins the level and
// bursts rewards from where the visitor came in.
class ShakyPlaneBehaviour : public Engine::Behaviour {
public:
    static constexpr int DEFAULT_SCORE_TO_ADD = 10;

    EffectsManager::CameraImpulseType ImpulseType = EffectsManager::CameraImpulseType::Light;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    // Its material's colour tints the pop-up.
    Engine::Ref<Engine::Renderer> meshRenderer;
    std::string popUpText;
    int scoreToAdd = DEFAULT_SCORE_TO_ADD;
    bool isFinish = false;
    int rewardCount = 0;
};

}  // namespace Varidezeroz::Examples
