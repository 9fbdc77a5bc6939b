#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
struct Vector3;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace Engine

// A flying arrow of the player or a bot. It points where it flies, sticks into the first
// trigger it enters (pressing a target button there, knocking a bot down) and goes back to the
// world's object pool soon after, at once where nothing should stay stuck. Arrows are shot again
// and again, so they come from that pool: a shot makes nothing once the level has reserved them.
class ArrowBehaviour : public Engine::Behaviour {
public:
    static constexpr float STUCK_LIFETIME = 2.0f;
    // Arrows one archer may have out at once: in flight, and stuck until they go.
    static constexpr std::size_t ARROWS_PER_ARCHER = 4;

    // A copy of the template from the pool, flying from `from` at `velocity` with gravity.
    static ArrowBehaviour& Shoot(const ArrowBehaviour& original, const Engine::Vector3& from,
                                 const Engine::Vector3& velocity);
    // Copies of the template for `archers` archers, made now rather than at their first shots,
    // and room for them all under each object of the level they may stick to.
    static void Reserve(const ArrowBehaviour& original, std::size_t archers, Engine::Transform& level);

    Engine::Ref<Engine::RigidBody> GetRigidbody() const { return rigidbody; }
    bool IsStuck() const { return isStuck; }
    // Counts this arrow's shots: a holder of a reused arrow tells its own shot from a later one.
    std::uint32_t Shot() const { return shot; }
    // Back to the pool (destroyed when the pool did not make it), ready to be shot again.
    void Retire();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Stick();
    void FindLevel();
    bool IsOnLayer(const Engine::SceneObject& object, const char* layer) const;

    // Set in the scene; the arrow itself does not read it.
    std::int32_t layers = 0;
    // The arrow's own colliders, switched off once it sticks so nothing else is reported.
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::RigidBody> rigidbody;
    bool isStuck = false;
    // The game time at which a stuck arrow goes.
    double retireAt = 0;
    std::uint32_t shot = 0;
    // The level root when the arrow was shot; stuck arrows go away with their level.
    Engine::Ref<Engine::Transform> levelHolder;
};
