#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

class LevelManager;

// Counts the levels of a run as the level manager announces them: wins, losses, and the
// completions of a won or lost level (what --levels waits for).
class LevelTally {
public:
    // Follows the manager until the tally is destroyed; a tally outlives neither the manager's
    // world nor, while it lives, the manager (the world is torn down after it).
    explicit LevelTally(LevelManager& manager);
    ~LevelTally();
    LevelTally(const LevelTally&) = delete;
    LevelTally& operator=(const LevelTally&) = delete;

    int Won() const { return won; }
    int Lost() const { return lost; }
    std::int64_t Completed() const { return completed; }

private:
    void CountWin();
    void CountLoss();
    void CountCompletion();

    Engine::Ref<LevelManager> manager;
    int won = 0;
    int lost = 0;
    std::int64_t completed = 0;
};
