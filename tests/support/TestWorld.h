#pragma once

#include "engine/core/CaptureLogSink.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class SimulatedInterstitialBackend;
}

namespace Testing {

// A fresh world per test: in-memory settings unless a data folder is given,
// log lines captured instead of printed, and a fixed frame time. It has the engine systems
// the game runs with (Engine::PlatformSystems), as the app's world does; tests of those
// systems themselves start from a world without any.
class TestWorld {
public:
    enum class Systems { Platform, None };

    explicit TestWorld(std::optional<std::filesystem::path> dataFolder = std::nullopt,
                       Systems systems = Systems::Platform);
    explicit TestWorld(Systems systems) : TestWorld(std::nullopt, systems) {}
    ~TestWorld();

    Engine::World& World() { return world; }
    Engine::CaptureLogSink& LogLines() { return logLines; }
    // The simulated ad network behind the world's ads service; throws std::logic_error in a
    // world without the platform systems.
    Engine::SimulatedInterstitialBackend& AdNetwork();
    void Frames(int count, float frameTime = FRAME_TIME);

    static constexpr float FRAME_TIME = 1.0f / 60.0f;

private:
    Engine::CaptureLogSink logLines;
    Engine::World world;
    Engine::SimulatedInterstitialBackend* adNetwork = nullptr;
};

// A folder under the system's temporary folder, removed with its contents afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Writes `text` to a file at `relative` under the folder, making the folders on the way.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path;
};

}  // namespace Testing
