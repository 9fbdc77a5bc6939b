#pragma once

#include "engine/core/OutputFile.h"
#include "engine/input/PointerSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class World;
}

// Passes on the events of another source and writes each to a recording (PointerLog), with the
// world frame it arrives in, so a replay hands the game the same events in the same frames.
class RecordingPointerSource final : public Engine::PointerSource {
public:
    // Throws std::runtime_error naming the file when it cannot be written, at once when it is
    // not a regular file (a FIFO nobody reads is not waited on). The world outlives
    // the source (it is the world's input service that owns it).
    RecordingPointerSource(std::unique_ptr<Engine::PointerSource> inner, const Engine::World& world,
                           std::filesystem::path file);
    // Writes what is still buffered, so a run that failed keeps its recording up to there.
    ~RecordingPointerSource() override;

    void Poll(double realTime, std::vector<Engine::PointerEvent>& due) override;
    float ReportedDpi() const override { return inner->ReportedDpi(); }

    // Writes out what is buffered; throws std::runtime_error naming the file when anything of
    // the recording could not be written.
    void Finish();

private:
    void WritePending();

    std::unique_ptr<Engine::PointerSource> inner;
    const Engine::World& world;
    std::filesystem::path file;
    Engine::OutputFile out;
    // Lines not yet written, and the first write failure, reported by Finish.
    std::string pending;
    std::string failure;
};
