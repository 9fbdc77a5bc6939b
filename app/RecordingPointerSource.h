#pragma once

#include "engine/input/PointerSource.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace Engine {
class World;
}

// Passes on the events of another source and writes each to a recording (PointerLog), with the
// world frame it arrives in, so a replay hands the game the same events in the same frames.
class RecordingPointerSource final : public Engine::PointerSource {
public:
    // Throws std::runtime_error naming the file when it cannot be written. The world outlives
    // the source (it is the world's input service that owns it).
    RecordingPointerSource(std::unique_ptr<Engine::PointerSource> inner, const Engine::World& world,
                           std::filesystem::path file);

    void Poll(double realTime, std::vector<Engine::PointerEvent>& due) override;
    float ReportedDpi() const override { return inner->ReportedDpi(); }

    // Writes out what is buffered; throws std::runtime_error naming the file when anything of
    // the recording could not be written.
    void Finish();

private:
    std::unique_ptr<Engine::PointerSource> inner;
    const Engine::World& world;
    std::filesystem::path file;
    std::ofstream out;
};
