#pragma once

#include "app/PointerLog.h"
#include "engine/input/PointerSource.h"

#include <cstddef>
#include <vector>

namespace Engine {
class World;
}

// Hands the game the events of a recording in the frames they were recorded in.
class ReplayPointerSource final : public Engine::PointerSource {
public:
    // The world outlives the source (it is the world's input service that owns it).
    ReplayPointerSource(std::vector<PointerLog::Entry> entries, const Engine::World& world, float reportedDpi);

    // Everything recorded up to the world's current frame; real time plays no part.
    void Poll(double realTime, std::vector<Engine::PointerEvent>& due) override;
    float ReportedDpi() const override { return reportedDpi; }

    std::size_t PendingCount() const { return entries.size() - next; }

private:
    std::vector<PointerLog::Entry> entries;
    std::size_t next = 0;
    const Engine::World& world;
    float reportedDpi;
};
