/*
 * Plays a recording back by frame number. The index next marks the first entry not yet handed out
 * and only moves forward, which relies on the frame order that PointerLog::Parse enforces.
 */
#include "app/ReplayPointerSource.h"

#include "engine/core/World.h"

#include <cstdint>
#include <utility>

ReplayPointerSource::ReplayPointerSource(std::vector<PointerLog::Entry> recorded, const Engine::World& replayedWorld,
                                         float recordedDpi)
    : entries(std::move(recorded)), world(replayedWorld), reportedDpi(recordedDpi) {}

void ReplayPointerSource::Poll(double, std::vector<Engine::PointerEvent>& due) {
    const auto frame = static_cast<std::int64_t>(world.FrameCount());
    // Comparing with <= rather than == means entries of a frame in which nobody polled still go
    // out at the next poll.
    for (; next < entries.size() && entries[next].Frame <= frame; ++next) due.push_back(entries[next].Event);
}
