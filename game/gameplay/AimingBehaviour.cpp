/*
 * Switches a bot between two trigger zones and moves its aim target onto buttons found in the
 * active one. The zone choice decides which contacts arrive; OnTriggerStay then filters them by
 * the button's tag and state without looking at the zone.
 */
#include "game/gameplay/AimingBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void AimingBehaviour::AimingOwnTargets() {
    isActiveOwnZone = true;
    ZoneActivator(true);
}

void AimingBehaviour::AimingOtherTargets() {
    isActiveOwnZone = false;
    ZoneActivator(false);
}

// Leaves isActiveOwnZone alone, so the two Aiming methods set the flag themselves before calling
// it.
void AimingBehaviour::ZoneActivator(bool value) {
    Require(ownZone, *this, "ownZone").GetSceneObject().SetActive(value);
    Require(otherZone, *this, "otherZone").GetSceneObject().SetActive(!value);
}

// A bot shoots a button tagged "Bot" to switch it on and any other button to switch it off.
void AimingBehaviour::OnTriggerStay(Engine::Collider& other) {
    const Engine::Ref<TargetButtonBehaviour> button = other.GetComponent<TargetButtonBehaviour>();
    if (!button) return;
    const bool qualifies = button->GetSceneObject().CompareTag("Bot") ? button->isActive : !button->isActive;
    if (!qualifies) return;
    // The scatter is drawn afresh on each contact, up to 0.5 units from the button's position in
    // any direction, height included. With several qualifying buttons in the zone, the last one
    // reported wins.
    Require(target, *this, "target")
        .SetPosition(button->GetTransform().Position() + GetWorld().Random().InsideUnitSphere() * SCATTER_RADIUS);
}

void AimingBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("ownZone", ownZone);
    v.Field("otherZone", otherZone);
    v.Field("isActiveOwnZone", isActiveOwnZone);
}
