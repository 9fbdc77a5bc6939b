#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/ObstacleBehaviour.h"

#include <vector>

namespace Engine {
class Material;
class Renderer;
class Transform;
}  // namespace Engine

// An obstacle that gets out of the camera's way: once the player is more than FADE_DISTANCE past
// it along the track, its renderers switch to the transparent material, for good.
class FadingObstacleBehaviour : public ObstacleBehaviour {
public:
    static constexpr float FADE_DISTANCE = 3.0f;

    // Gives every renderer the transparent material, once.
    void SetTransparent();

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    // The obstacle's own fields stand around the fade's: those before them, then those after.
    void ReflectObstacle(Engine::FieldVisitor& v) final;
    virtual void ReflectBeforeFade(Engine::FieldVisitor& v) = 0;
    virtual void ReflectAfterFade(Engine::FieldVisitor& v) = 0;
    // The transform of the first player in the scene, for the fade.
    void FindPlayer();
    void Update() override;

    Engine::Ref<Engine::Material> transperent;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Engine::Transform> player;
    bool isTransparent = false;
};
