/*
 * Keeps an optional per-world override of the compile-time development flag.
 */
#include "game/ui/DevelopmentBuild.h"

#include "engine/core/World.h"

#include <memory>

bool DevelopmentBuild::IsOn(const Engine::World& world) {
    const DevelopmentBuild* flag = world.GetSystem<DevelopmentBuild>();
    return flag ? flag->on : BUILT_FOR_DEVELOPMENT;
}

void DevelopmentBuild::Set(Engine::World& world, bool on) {
    // An existing system is updated in place, so repeated calls do not add a second one.
    if (DevelopmentBuild* flag = world.GetSystem<DevelopmentBuild>()) {
        flag->on = on;
        return;
    }
    world.AddSystem(std::make_unique<DevelopmentBuild>(on));
}
