/*
 * Stands between the game and another pointer source, passing events through and keeping a
 * PointerLog line for each. Lines collect in pending and are written in batches during Poll, the
 * rest by Finish or the destructor. A failed write does not interrupt the run: the first message
 * is kept, later lines are dropped, and Finish throws it. Whoever needs a complete recording
 * therefore has to call Finish.
 */
#include "app/RecordingPointerSource.h"

#include "app/PointerLog.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

// Lines are written in batches of about this many bytes.
constexpr std::size_t WRITE_BATCH_BYTES = 64 * 1024;

Engine::OutputFile CreateRecording(const std::filesystem::path& file) {
    try {
        return Engine::OutputFile::Create(file);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot write the recording " + file.string() + ": " + error.what());
    }
}

}  // namespace

// The output is created from the file member, not the moved-from parameter, so file must stay
// declared before out.
RecordingPointerSource::RecordingPointerSource(std::unique_ptr<Engine::PointerSource> innerSource,
                                               const Engine::World& world, std::filesystem::path recordingFile)
    : inner(std::move(innerSource)), world(world), file(std::move(recordingFile)), out(CreateRecording(file)) {}

// A write failure here is only stored, never reported, so it cannot throw out of the destructor.
RecordingPointerSource::~RecordingPointerSource() { WritePending(); }

void RecordingPointerSource::Poll(double realTime, std::vector<Engine::PointerEvent>& due) {
    // The list may already hold events from elsewhere; only those the inner source appends are
    // recorded.
    const std::size_t first = due.size();
    inner->Poll(realTime, due);
    const auto frame = static_cast<std::int64_t>(world.FrameCount());
    for (std::size_t i = first; i < due.size(); ++i) pending += PointerLog::Line({frame, due[i]}) + '\n';
    if (pending.size() >= WRITE_BATCH_BYTES) WritePending();
}

void RecordingPointerSource::WritePending() {
    if (pending.empty()) return;
    if (failure.empty()) {
        try {
            out.Write(pending);
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    // Cleared after a failure as well, so the buffer does not grow for the rest of the run.
    pending.clear();
}

void RecordingPointerSource::Finish() {
    WritePending();
    if (failure.empty()) {
        try {
            // Closing can fail as well as writing, so it counts towards the same failure; after a
            // failed write it is not attempted.
            out.Close();
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    if (!failure.empty())
        throw std::runtime_error("the recording " + file.string() + " could not be written in full: " + failure);
}
