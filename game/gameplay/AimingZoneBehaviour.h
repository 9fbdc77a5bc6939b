#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AimingBehaviour;

// One aiming zone of a bot: passes every collider that stays in this object's trigger to the
// AimingBehaviour above it. Contacts reach only the collider's own object, and each zone is an
// object of its own so that the bot can switch it. The zone object needs a kinematic rigid
// body to move with the bot and meet the buttons, which stand still.
class AimingZoneBehaviour : public Engine::Behaviour {
public:
    void OnTriggerStay(Engine::Collider& other) override;

protected:
    void Awake() override;

private:
    Engine::Ref<AimingBehaviour> aiming;
};
