#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace Engine

// A flying arrow of the player or a bot. It points where it flies, sticks into the first
// trigger it enters (pressing a target button there, knocking a bot down) and removes itself
// soon after, at once where nothing should stay stuck.
class ArrowBehaviour : public Engine::Behaviour {
public:
    static constexpr float STUCK_LIFETIME = 2.0f;

    Engine::Ref<Engine::RigidBody> GetRigidbody() const { return rigidbody; }
    bool IsStuck() const { return isStuck; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Stick();
    bool IsOnLayer(const Engine::SceneObject& object, const char* layer) const;

    // Set in the scene; the arrow itself does not read it.
    std::int32_t layers = 0;
    // The arrow's own colliders, switched off once it sticks so nothing else is reported.
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::RigidBody> rigidbody;
    bool isStuck = false;
    // The level root when the arrow was made; stuck arrows go away with their level.
    Engine::Ref<Engine::Transform> levelHolder;
};
