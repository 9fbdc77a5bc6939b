#pragma once

#include "engine/core/CaptureLogSink.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <optional>

namespace Testing {

// A fresh world per test: in-memory settings unless a data folder is given,
// log lines captured instead of printed, and a fixed frame time.
class TestWorld {
public:
    explicit TestWorld(std::optional<std::filesystem::path> dataFolder = std::nullopt);
    ~TestWorld();

    Engine::World& World() { return world; }
    Engine::CaptureLogSink& LogLines() { return logLines; }
    void Frames(int count, float frameTime = FRAME_TIME);

    static constexpr float FRAME_TIME = 1.0f / 60.0f;

private:
    Engine::CaptureLogSink logLines;
    Engine::World world;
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
