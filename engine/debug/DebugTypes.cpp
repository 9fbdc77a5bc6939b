/*
 * Enters the log console and the statistics monitor in a type registry, each under its own class
 * name.
 */
#include "engine/debug/DebugTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/StatsMonitor.h"

namespace Engine {

void RegisterDebugTypes(TypeRegistry& registry) {
    registry.Register<Engine::LogConsole>("LogConsole");
    registry.Register<Engine::StatsMonitor>("StatsMonitor");
}

}  // namespace Engine
