/*
 * Wraps another pointer source and copies the events it yields to a file as they pass through to
 * the caller.
 */
#include "app/RecordingPointerSource.h"

#include "app/PointerLog.h"
#include "engine/core/World.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

RecordingPointerSource::RecordingPointerSource(std::unique_ptr<Engine::PointerSource> innerSource,
                                               const Engine::World& world, std::filesystem::path recordingFile)
    : inner(std::move(innerSource)), world(world), file(std::move(recordingFile)) {
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the recording " + file.string());
}

void RecordingPointerSource::Poll(double realTime, std::vector<Engine::PointerEvent>& due) {
    // The list may already hold events; only those the inner source appends from this index on are
    // recorded.
    const std::size_t first = due.size();
    inner->Poll(realTime, due);
    const auto frame = static_cast<std::int64_t>(world.FrameCount());
    for (std::size_t i = first; i < due.size(); ++i) out << PointerLog::Line({frame, due[i]}) << '\n';
}

void RecordingPointerSource::Finish() {
    // The stream's error state persists, so this check also catches a write that failed in an
    // earlier Poll.
    out.flush();
    if (!out) throw std::runtime_error("the recording " + file.string() + " could not be written in full");
}
