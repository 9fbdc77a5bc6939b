#pragma once

#include <cstdint>

// What a run came to, as its summary line reports it.
struct RunTotals {
    int Level = 0;
    int Score = 0;
    int BestScore = 0;
    int Won = 0;
    int Lost = 0;
    std::uint64_t Frames = 0;
    // Interstitials shown; not part of the state hash, which predates it.
    int AdsShown = 0;
};
