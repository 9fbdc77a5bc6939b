#include "support/BenchWorld.h"

#include "engine/core/Log.h"

namespace {

// Set before anything loads, so that loading's errors are counted too.
Engine::World& CountingErrors(Engine::World& world, LoggedErrorCounter& errors) {
    world.Log().SetDefaultSinkEnabled(false);
    world.Log().AddSink(errors);
    return world;
}

// The systems read the project's settings, so the project loads first.
Engine::PlatformSystems::Installed LoadedThenInstalled(Engine::ContentLibrary& content, Engine::World& world) {
    content.LoadProject();
    return Engine::PlatformSystems::Install(world);
}

}  // namespace

BenchWorld::BenchWorld(const std::filesystem::path& contentFolder)
    : Content(CountingErrors(World, Errors), contentFolder), Platform(LoadedThenInstalled(Content, World)) {}
