/*
 * Swings a door between two angles and swaps two stop zones with it. Awake records the zones'
 * places, Start then runs Action once as the opening move, and each hit runs it again. Action uses
 * isRight for both the angle and the zones before flipping it, which keeps door and zones in step.
 */
#include "game/gameplay/ObstaclesDoor180Behaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

namespace {

// -1 rather than 0: exactly opposite -180 the shortest way would be a toss-up, at -1 the door
// swings back the way it came.
constexpr float RIGHT_ANGLE = -1.0f;
// The swing between the two angles covers 179 degrees, just under the half turn at which both ways
// are equally long.
constexpr float LEFT_ANGLE = -180.0f;

}  // namespace

void ObstaclesDoor180Behaviour::Awake() {
    stopZoneInitPOsitionLeft = Require(stopZoneLeft, *this, "stopZoneLeft").GetTransform().Position();
    stopZoneInitPOsitionRight = Require(stopZoneRight, *this, "stopZoneRight").GetTransform().Position();
    FindPlayer();
}

// With isRight true this turns the door to -1, closes the right zone and opens the left one, and
// leaves isRight false for the first hit. It needs the places recorded in Awake.
void ObstaclesDoor180Behaviour::Start() { Action(); }

void ObstaclesDoor180Behaviour::Action() {
    Engine::TweenService::Of(GetWorld())
        .LocalRotate(Require(door, *this, "door"), Engine::Quaternion::Euler(0, isRight ? RIGHT_ANGLE : LEFT_ANGLE, 0),
                     MOTION_DURATION);
    ActivationStopZone(isRight);
    isRight = !isRight;
}

void ObstaclesDoor180Behaviour::ActivationStopZone(bool value) {
    // The two open flags are opposites, so one lane is blocked while the other is free.
    Glide(stopZoneRight, "stopZoneRight", stopZoneInitPOsitionRight, !value);
    Glide(stopZoneLeft, "stopZoneLeft", stopZoneInitPOsitionLeft, value);
}

void ObstaclesDoor180Behaviour::Glide(const Engine::Ref<Engine::SceneObject>& zone, const char* field,
                                      const Engine::Vector3& recorded, bool open) {
    // The target is absolute and the duration is the door's own, so a zone started along with the
    // door takes the same half second.
    Engine::TweenService::Of(GetWorld())
        .Move(Require(zone, *this, field).GetTransform(), StopZonePosition(recorded, open), MOTION_DURATION);
}

void ObstaclesDoor180Behaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("stopZoneLeft", stopZoneLeft);
    v.Field("stopZoneRight", stopZoneRight);
    v.Field("door", door);
    v.Field("isRight", isRight);
}

void ObstaclesDoor180Behaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("stopZoneInitPOsitionLeft", stopZoneInitPOsitionLeft);
    v.Field("stopZoneInitPOsitionRight", stopZoneInitPOsitionRight);
}

void ObstaclesDoor180Behaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    RequireZone(check, stopZoneLeft, "stopZoneLeft");
    RequireZone(check, stopZoneRight, "stopZoneRight");
    check.Require(door, "door");
}
