/*
 * Looks up the AimingBehaviour on waking, starting from the parent object, and forwards to it each
 * collider that stays in this zone.
 */
#include "game/gameplay/AimingZoneBehaviour.h"

#include "engine/core/Transform.h"
#include "game/core/Require.h"
#include "game/gameplay/AimingBehaviour.h"

void AimingZoneBehaviour::Awake() {
    if (Engine::Transform* parent = GetTransform().Parent())
        aiming = parent->GetComponentInParent<AimingBehaviour>(true);
}

void AimingZoneBehaviour::OnTriggerStay(Engine::Collider& other) {
    Varidezeroz::Core::Require(aiming, *this, "the AimingBehaviour above it").OnTriggerStay(other);
}
