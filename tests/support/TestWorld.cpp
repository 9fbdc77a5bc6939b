/*
 * Gives a test its own engine world and, where it needs files, a throwaway folder. The constructor
 * turns off the default log sink, adds the capturing one and then, unless told otherwise, installs
 * the platform systems and keeps a pointer to their ad network. Frames then steps the world by the
 * same time each frame.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/WorldOptions.h"
#include "engine/platform/PlatformSystems.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace Testing {

TestWorld::TestWorld(std::optional<std::filesystem::path> dataFolder, Systems systems)
    : world(Engine::WorldOptions{std::move(dataFolder)}) {
    // Done before the platform systems are installed, so that lines logged during the installation
    // are captured too.
    world.Log().SetDefaultSinkEnabled(false);
    world.Log().AddSink(logLines);
    if (systems == Systems::Platform) adNetwork = &Engine::PlatformSystems::Install(world).AdNetwork;
}

Engine::SimulatedInterstitialBackend& TestWorld::AdNetwork() {
    if (!adNetwork)
        throw std::logic_error("This test world was made without the platform systems, so it has no ad network");
    return *adNetwork;
}

TestWorld::~TestWorld() = default;

void TestWorld::Frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) world.Step(frameTime);
}

TemporaryFolder::TemporaryFolder() {
    std::random_device device;
    path = std::filesystem::temp_directory_path() /
           ("archery-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path);
}

std::filesystem::path TemporaryFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code a failed removal doesn't throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Testing
