#include "engine/debug/StatsMonitor.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <malloc.h>

namespace Engine {

namespace {

// Counting every allocation would need a replaced global operator new in every program that
// links the engine; the allocator's own tally of bytes in use costs one call per shown frame.
std::int64_t HeapInUse() {
#ifdef __GLIBC__
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#else
    return static_cast<std::int64_t>(mallinfo().uordblks);  // the browser's allocator has only this one
#endif
}

}  // namespace

float StatsMonitor::FramesPerSecond() const {
    float total = 0;
    for (std::size_t i = 0; i < SampleCount(); ++i) total += frameTimes[i];
    return total > 0 ? static_cast<float>(SampleCount()) / total : 0.0f;
}

float StatsMonitor::LatestFrameTime() const { return samples == 0 ? 0.0f : frameTimes[(next + HISTORY - 1) % HISTORY]; }

void StatsMonitor::OnEnable() {
    heapBytes = HeapInUse();
    heapChange = 0;
}

void StatsMonitor::Update() {
    World& world = GetWorld();
    frameTimes[next] = world.Time().UnscaledDeltaTime();
    next = (next + 1) % HISTORY;
    ++samples;
    objectCount = world.ObjectCount();
    const RenderSystem* render = RenderSystem::Find(world);
    drawCalls = render ? render->Stats().DrawCalls : 0;
    const std::int64_t heap = HeapInUse();
    heapChange = heap - heapBytes;
    heapBytes = heap;
}

}  // namespace Engine
