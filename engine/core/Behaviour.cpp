/*
 * Passes a behaviour's enabled switch and routine calls on to its world, which does the work.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again must not trigger a refresh.
    if (enabled == value) return;
    enabled = value;
    GetWorld().RefreshBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Tests live, not enabled: an enabled behaviour on an inactive object is refused too.
    if (!live) {
        GetWorld().Log().Warning("A routine cannot start on an inactive behaviour", this, Describe());
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { GetWorld().Routines().StopAllOf(this); }

}  // namespace Engine
