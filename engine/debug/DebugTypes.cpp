#include "engine/debug/DebugTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/StatsMonitor.h"

namespace Engine {

void RegisterDebugTypes(TypeRegistry& registry) {
    registry.Register<Engine::LogConsole>("Engine::LogConsole");
    registry.Register<Engine::StatsMonitor>("Engine::StatsMonitor");
}

}  // namespace Engine
