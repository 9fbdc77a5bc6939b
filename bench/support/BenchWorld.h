#pragma once

#include "app/LoggedErrorCounter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystems.h"

#include <filesystem>

// A world as the workload benchmarks play it: the project's settings loaded, the platform's
// systems installed over them, and the log counted rather than printed.
struct BenchWorld {
    explicit BenchWorld(const std::filesystem::path& contentFolder);

    LoggedErrorCounter Errors;
    Engine::World World;
    Engine::ContentLibrary Content;
    Engine::PlatformSystems::Installed Platform;
};
