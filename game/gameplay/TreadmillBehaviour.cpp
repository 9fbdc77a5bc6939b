/*
 * Swaps two speed zones at one recorded position and switches the matching direction indicator.
 * Awake applies the state in isOpen and then flips it; each Action does the same, so isOpen holds
 * the state the next call will apply, not the current one.
 */
#include "game/gameplay/TreadmillBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void TreadmillBehaviour::Awake() {
    // Must be read before the first swap, which moves the fast zone away from this place when
    // isOpen is false.
    speedZonePosition = Require(fastZone, *this, "fastZone").Position();
    ActivationStopZone(isOpen);
    isOpen = !isOpen;
    FindPlayer();
}

void TreadmillBehaviour::Action() {
    // From the default false, Awake applies false and leaves true, so the first hit applies true
    // and leaves false.
    ActivationStopZone(isOpen);
    isOpen = !isOpen;
}

void TreadmillBehaviour::ActivationStopZone(bool value) {
    Require(directionOne, *this, "directionOne").SetActive(!value);
    Require(directionTwo, *this, "directionTwo").SetActive(value);
    Require(fastZone, *this, "fastZone").SetPosition(StopZonePosition(speedZonePosition, !value));
    Require(slowZone, *this, "slowZone").SetPosition(StopZonePosition(speedZonePosition, value));
}

void TreadmillBehaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("directionOne", directionOne);
    v.Field("directionTwo", directionTwo);
    v.Field("fastZone", fastZone);
    v.Field("slowZone", slowZone);
}

void TreadmillBehaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("speedZonePosition", speedZonePosition);
    v.Field("isOpen", isOpen);
}

void TreadmillBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    check.Require(directionOne, "directionOne");
    check.Require(directionTwo, "directionTwo");
    RequireZone(check, fastZone, "fastZone");
    RequireZone(check, slowZone, "slowZone");
}
