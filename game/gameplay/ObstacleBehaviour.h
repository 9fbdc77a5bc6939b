#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace Engine {
class Renderer;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace Engine

class TargetButtonBehaviour;

// A level piece that a target button operates: while enabled, every hit of the button runs
// Action(). Most hold stop zones, trigger volumes that halt runners in front of them; an obstacle
// opens a zone by moving it straight down out of the runners' way and closes it by putting it
// back where it was when the obstacle was created.
class ObstacleBehaviour : public Engine::Behaviour {
public:
    // How far an open stop zone stands below its recorded place.
    static constexpr float STOP_ZONE_DROP = 10.0f;
    // Seconds that doors, gates and weights take to move, and lane-door zones to glide.
    static constexpr float MOTION_DURATION = 0.5f;
    // Shards of a broken obstacle shrink to this uniform scale over SHARD_SHRINK_DURATION.
    static constexpr float SHARD_END_SCALE = 0.0001f;
    static constexpr float SHARD_SHRINK_DURATION = 4.0f;

    // The reaction to a hit of the button; content and code may also call it directly.
    virtual void Action() = 0;
    // Opens or closes the stop zones; what true means differs from obstacle to obstacle.
    virtual void ActivationStopZone(bool value) = 0;

    // Content's fields: the button first, then the obstacle's own.
    void Reflect(Engine::FieldVisitor& v) final;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    virtual void ReflectObstacle(Engine::FieldVisitor& v) = 0;
    void OnEnable() override;
    void OnDisable() override;

    // The recorded place, or the place below it when open.
    static Engine::Vector3 StopZonePosition(const Engine::Vector3& recorded, bool open);
    // A zone that must be set, on an object with a trigger collider: runners only meet triggers.
    static void RequireZone(Engine::ConfigurationCheck& check, const Engine::Ref<Engine::SceneObject>& zone,
                            const char* field);
    static void RequireZone(Engine::ConfigurationCheck& check, const Engine::Ref<Engine::Transform>& zone,
                            const char* field);

    TargetButtonBehaviour& Button() const;
    // Breaks a one-way obstacle: hides the whole, takes its button away (no further hits) and
    // shows each shard in order shrinking away, first handing it to the physics if asked.
    void Shatter(Engine::Renderer& whole, const std::vector<Engine::Ref<Engine::RigidBody>>& parts, bool freeParts,
                 const char* partsField);

    Engine::Ref<TargetButtonBehaviour> targetButton;
};
