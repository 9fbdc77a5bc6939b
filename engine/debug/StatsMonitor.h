#pragma once

#include "engine/core/Behaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

// The performance statistics overlay: while its object is active it samples every frame (the
// frame time in real seconds, the scene's object count, the renderer's draw calls and the heap in
// use) and shows them over the game with a graph of the latest frame times. Inactive, it
// samples nothing.
class StatsMonitor : public Behaviour {
public:
    static constexpr std::size_t HISTORY = 120;

    // Real seconds of the latest HISTORY frames, oldest first from FirstSample().
    const std::array<float, HISTORY>& FrameTimes() const { return frameTimes; }
    std::size_t FirstSample() const { return samples < HISTORY ? 0 : next; }
    std::size_t SampleCount() const { return samples < HISTORY ? samples : HISTORY; }
    // Frames per second over the kept frames; 0 before the first.
    float FramesPerSecond() const;
    float LatestFrameTime() const;
    std::size_t ObjectCount() const { return objectCount; }
    // Of the latest rendered frame; 0 headless.
    int DrawCalls() const { return drawCalls; }
    // Bytes the allocator has handed out and not taken back, and their change over the frame; 0
    // under an allocator that does not report them (a sanitizer's).
    std::int64_t HeapBytes() const { return heapBytes; }
    std::int64_t HeapChange() const { return heapChange; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::array<float, HISTORY> frameTimes{};
    std::size_t next = 0;
    std::size_t samples = 0;
    std::size_t objectCount = 0;
    int drawCalls = 0;
    std::int64_t heapBytes = 0;
    std::int64_t heapChange = 0;
};

}  // namespace Engine
