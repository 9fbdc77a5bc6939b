/*
 * Swings a pair of doors and shifts the stop zone with them. Awake only records the zone's
 * position and looks up the player, so the doors keep their placed rotation until the first
 * Action. Here isOpen describes the state reached by the last hit, and Action flips it at the end.
 */
#include "game/gameplay/DoorTargetFromSideBehaviour.h"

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

#include <stdexcept>
#include <string>

using Varidezeroz::Core::Require;

void DoorTargetFromSideBehaviour::Awake() {
    stopZoneInitPOsition = Require(stopZone, *this, "stopZone").GetTransform().Position();
    FindPlayer();
}

Engine::Transform& DoorTargetFromSideBehaviour::Door(std::size_t index) const {
    // Tells a list that is too short apart from an entry that is not set, which Require handles
    // below.
    if (index >= doors.size())
        throw std::out_of_range("'" + Describe() + "': doors holds " + std::to_string(doors.size()) +
                                " entries; the double doors swing two");
    return Require(doors[index], *this, "doors");
}

void DoorTargetFromSideBehaviour::Action() {
    // Both doors are fetched before a tween starts, so a list with one entry throws before the
    // first door turns.
    Engine::Transform& first = Door(0);
    Engine::Transform& second = Door(1);
    Engine::TweenService& tweens = Engine::TweenService::Of(GetWorld());
    // The angles are absolute local rotations, so hits do not add up: the pair goes to 90 and 90,
    // then to 0 and 180.
    tweens.LocalRotate(first, Engine::Quaternion::Euler(0, isOpen ? 0.0f : 90.0f, 0), MOTION_DURATION);
    tweens.LocalRotate(second, Engine::Quaternion::Euler(0, isOpen ? 180.0f : 90.0f, 0), MOTION_DURATION);
    // Passes the state before the flip: false on an opening hit, which ActivationStopZone inverts
    // into the open position.
    ActivationStopZone(isOpen);
    isOpen = !isOpen;
}

void DoorTargetFromSideBehaviour::ActivationStopZone(bool value) {
    Require(stopZone, *this, "stopZone").GetTransform().SetPosition(StopZonePosition(stopZoneInitPOsition, !value));
}

void DoorTargetFromSideBehaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("stopZone", stopZone);
    v.Field("doors", doors);
}

void DoorTargetFromSideBehaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("isOpen", isOpen);
    v.Field("stopZoneInitPOsition", stopZoneInitPOsition);
}

void DoorTargetFromSideBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    RequireZone(check, stopZone, "stopZone");
    check.RequireEach(doors, "doors", 2);
}
