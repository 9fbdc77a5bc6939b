/*
 * Toggles two bodies between hanging and swinging. Awake records where the bodies and the stop
 * zone stand; Action reads isOpen to choose between releasing the bodies to the physics and
 * leading them back to those records through Hold.
 */
#include "game/gameplay/LogsOnRopesBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void LogsOnRopesBehaviour::Awake() {
    stopZoneInitPOsition = Require(stopZone, *this, "stopZone").GetTransform().Position();
    FindPlayer();
    startPosBall0 = Require(ball0, *this, "ball0").Position();
    startPosBall1 = Require(ball1, *this, "ball1").Position();
}

void LogsOnRopesBehaviour::Action() {
    Engine::RigidBody& first = Require(ball0, *this, "ball0");
    Engine::RigidBody& second = Require(ball1, *this, "ball1");
    if (isOpen) {
        Hold(first, startPosBall0);
        Hold(second, startPosBall1);
    } else {
        first.SetIsKinematic(false);
        second.SetIsKinematic(false);
    }
    // Flipped after either branch, so hits alternate: starting from false, the first releases the
    // weights and the second brings them back.
    isOpen = !isOpen;
}

// Moved by the simulation's kinematic steps, so the weight pushes what it meets on the way back.
void LogsOnRopesBehaviour::Hold(Engine::RigidBody& ball, const Engine::Vector3& start) {
    // Made kinematic before the tween starts, so that gravity and the ropes no longer pull against
    // the way back.
    ball.SetIsKinematic(true);
    // The lambdas run on later frames, after this call has returned, so they carry the body's
    // address by value.
    Engine::RigidBody* body = &ball;
    Engine::TweenService::Of(GetWorld())
        .To(
            ball, [body] { return body->Position(); },
            [body](Engine::Vector3 position) { body->MovePosition(position); }, start, MOTION_DURATION);
}

void LogsOnRopesBehaviour::ActivationStopZone(bool value) {
    // Inverted because StopZonePosition asks whether the zone is open: true gives the recorded
    // place.
    Require(stopZone, *this, "stopZone").GetTransform().SetPosition(StopZonePosition(stopZoneInitPOsition, !value));
}

void LogsOnRopesBehaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("stopZone", stopZone);
    v.Field("ball0", ball0);
    v.Field("ball1", ball1);
    v.Field("startPosBall0", startPosBall0);
    v.Field("startPosBall1", startPosBall1);
}

void LogsOnRopesBehaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("stopZoneInitPOsition", stopZoneInitPOsition);
    v.Field("isOpen", isOpen);
}

void LogsOnRopesBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    RequireZone(check, stopZone, "stopZone");
    check.Require(ball0, "ball0");
    check.Require(ball1, "ball1");
}
