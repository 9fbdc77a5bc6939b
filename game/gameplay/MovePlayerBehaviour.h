#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Animator;
class FullBodyIK;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace Engine

// The runner under the player and every bot: drives its body forward at the current speed after
// all other per-frame work, reacts to the speed, stop and push-back zones it runs through, and
// declares the level won or lost when it reaches a finish trigger. The aim and bot components
// stop and resume it through `isStop`, `localSpeed` and `speed`.
class MovePlayerBehaviour : public Engine::Behaviour {
public:
    // World units per second once the level runs.
    float speed = 10.0f;

private:
    // Its object is the visible model under the runner.
    Engine::Ref<Engine::Animator> animator;
    // Switched together with `stuff`.
    Engine::Ref<Engine::FullBodyIK> fullBodyBipet;
    // The carried equipment.
    Engine::Ref<Engine::Transform> stuff;
    Engine::Ref<Engine::RigidBody> rigidbody;

public:
    // The speed the body is driven at; 0 until the level starts.
    float localSpeed = 0.0f;

private:
    // Added in a fast zone, taken away in a slow zone.
    float acceleration = 5.0f;

public:
    Engine::Event<> OnPusBackStart;
    Engine::Event<> OnPusBackEnd;

private:
    // Whether the model is pulled back to the body's centre every frame.
    bool isUpdatePosition = true;

public:
    // While true the body is left to the physics and the model keeps its pose.
    bool isStop = false;

    void Freeze();
    void Unfreeze();
    void Stop();
    void SetSpeed(float value);
    // Shows or hides the carried equipment and switches the IK with it.
    void StuffActivator(bool value);
    // Knocks the body 2.5 units back over a second; the speed comes back when the zone is left.
    void PushBack();
    // Turns the model to face back along the track and dances.
    void Dance();
    void Disappointed();
    // Plays the draw and release of the bow over the run.
    void ShotAnimation();
    void OnLevelStart();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void EndPushBack();
    bool IsOnLayer(const Engine::SceneObject& zone, std::string_view layerName) const;
    Engine::Animator& Animation() const;
    Engine::Transform& Model() const;
    Engine::RigidBody& Body() const;
};
