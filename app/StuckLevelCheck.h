#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine {
class World;
}

// Tells a level that can no longer end from one that takes long. A level of the race ends only
// when a runner (the player or a bot) enters a finish line: a trigger on the Finish or FinishBot
// layer. Once a second of play it takes each runner's distance to the nearest finish line; a level
// in which no runner has come closer than it had been for STALL_SECONDS of play cannot end: every
// runner stands still (doors that never open, no speed) or runs away from every line (a line behind
// or beside the track, or none at all). Play is counted in frames, so the verdict is the same on
// every run of the same input; a played level of the game takes a few seconds, and a runner stopped
// by a door, pushed back or knocked down moves on within seconds. Levels without runners (the example
// scene ends its own way) are not judged.
class StuckLevelCheck {
public:
    static constexpr float STALL_SECONDS = 60.0f;
    // Closer by less than this is no progress (the physics jitters a resting body).
    static constexpr float PROGRESS = 0.05f;

    // Looks at the world after each frame of a fixed time; once it finds the level stuck it
    // returns the reason, naming the level ("level 14 ("Level 2") cannot end: ..."), and keeps it.
    std::optional<std::string> AfterFrame(Engine::World& world, float frameTime);

private:
    void Restart(const void* level);

    const void* level = nullptr;  // the level object being judged; identity only
    float sinceSample = 0.0f;
    float stalled = 0.0f;
    // The closest each runner has come to a finish line in this level.
    std::unordered_map<const void*, float> closest;
    std::optional<std::string> verdict;
};
