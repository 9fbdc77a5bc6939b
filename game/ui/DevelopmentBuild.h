#pragma once

#include "engine/core/WorldSystem.h"

namespace Engine {
class World;
}

// Whether the game runs as a development build, in which debug controls (the level step
// buttons of the progress panel) work. A build with assertions (without NDEBUG: the debug and
// asan presets) is one; the release and default presets are not. A world can be switched
// either way, for tests or a launch option.
class DevelopmentBuild final : public Engine::WorldSystem {
public:
#ifdef NDEBUG
    static constexpr bool BUILT_FOR_DEVELOPMENT = false;
#else
    static constexpr bool BUILT_FOR_DEVELOPMENT = true;
#endif

    explicit DevelopmentBuild(bool enabled) : on(enabled) {}

    // The world's switch, or BUILT_FOR_DEVELOPMENT while it was never set.
    static bool IsOn(const Engine::World& world);
    static void Set(Engine::World& world, bool on);

private:
    bool on;
};
