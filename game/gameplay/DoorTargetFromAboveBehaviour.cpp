/*
 * Moves a gate between two heights together with its stop zone. Awake records where both stand,
 * since later moves are computed from those positions, and then runs Action once to settle the
 * closed state. Action acts on isOpen and then flips it, so the flag tells what the next call will
 * do.
 */
#include "game/gameplay/DoorTargetFromAboveBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void DoorTargetFromAboveBehaviour::Awake() {
    stopZoneInitPOsition = Require(stopZone, *this, "stopZone").GetTransform().Position();
    doorPosition = Require(door, *this, "door").Position();
    // Has to follow both recordings. With isOpen false it sends the door to its own height and
    // leaves isOpen true, so the first hit lifts.
    Action();
    FindPlayer();
}

void DoorTargetFromAboveBehaviour::Action() {
    Engine::Transform* gate = &Require(door, *this, "door");
    // Based on the recorded height, so repeated hits do not add up: a door recorded at y 2 goes to
    // 3.5, then back to 2.
    const float height = isOpen ? doorPosition.y + DOOR_LIFT : doorPosition.y;
    Engine::TweenService::Of(GetWorld())
        .To(
            *gate, [gate] { return gate->Position().y; },
            [gate](float y) {
                // Read afresh at each step, so the tween changes y alone.
                Engine::Vector3 position = gate->Position();
                position.y = y;
                gate->SetPosition(position);
            },
            height, MOTION_DURATION);
    ActivationStopZone(isOpen);
    isOpen = !isOpen;
}

void DoorTargetFromAboveBehaviour::ActivationStopZone(bool value) {
    Require(stopZone, *this, "stopZone").GetTransform().SetPosition(StopZonePosition(stopZoneInitPOsition, value));
}

void DoorTargetFromAboveBehaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("stopZone", stopZone);
    v.Field("door", door);
}

void DoorTargetFromAboveBehaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("isOpen", isOpen);
    v.Field("stopZoneInitPOsition", stopZoneInitPOsition);
    v.Field("doorPosition", doorPosition);
}

void DoorTargetFromAboveBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    RequireZone(check, stopZone, "stopZone");
    check.Require(door, "door");
}
