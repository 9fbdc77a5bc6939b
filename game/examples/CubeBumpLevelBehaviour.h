#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}

namespace Varidezeroz::Examples {

// The example game's level: while a finger is held the cube slides on, and its way to the
// finish is the level's progress and the first two race marks.
class CubeBumpLevelBehaviour : public Engine::Behaviour {
public:
    // The cube's velocity in its parent's space, units per second.
    Engine::Vector3 MoveSpeed;

    // Input hooks, empty, for a level to fill in.
    virtual void OnTap(Engine::Vector2 inputPosition);
    virtual void OnInputStart(Engine::Vector2 inputPosition);
    virtual void OnInputEnd(Engine::Vector2 inputPosition);
    virtual void OnInputMove(Engine::Vector2 delta);
    virtual void OnInputMovePosition(Engine::Vector2 inputPosition);
    virtual void OnSwipeLeft();
    virtual void OnSwipeRight();
    virtual void OnSwipeUp();
    virtual void OnSwipeDown();

    // Race marks 0 (red), 1 (yellow) and 2 (green), all at the start.
    void SetIndicator();

    float DistanceToFinishOnStart() const { return distanceToFinishOnStart; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    // Subscribes, makes the cube the camera's target and measures the way to the finish.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> cube;
    // Only its Z counts.
    Engine::Ref<Engine::Transform> finishTransform;
    float distanceToFinishOnStart = 0.0f;
};

}  // namespace Varidezeroz::Examples
