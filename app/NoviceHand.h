#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <random>

// How a first-time player's shots differ from the autopilot's, drawn from a generator seeded
// with the run's seed so that a run is the same every time. Every figure of that player lives
// here; the autopilot only asks for the next draw.
class NoviceHand {
public:
    // Seconds from seeing a button within reach to pressing the finger down: a new player looks
    // at the level, finds the button and decides, about half a second to a second.
    static constexpr float REACTION_MIN_SECONDS = 0.8f;
    static constexpr float REACTION_MAX_SECONDS = 1.8f;
    // Spread of where the aim ends against where it should, in world units, sideways and ahead.
    // Depth is judged worse than direction on a phone held upright; a button is 1.2 across, so
    // most first shots land and a few go wide or short.
    static constexpr float AIM_SPREAD_SIDEWAYS = 1.0f;
    static constexpr float AIM_SPREAD_AHEAD = 2.6f;
    // Seconds the finger rests once the aim is there before it lets go; the runner (and with it
    // the aim) moves on meanwhile, so a late release overshoots a little.
    static constexpr float RELEASE_LATE_MAX_SECONDS = 0.12f;

    explicit NoviceHand(std::uint32_t seed) : generator(seed) {}

    float ReactionSeconds() { return Uniform(REACTION_MIN_SECONDS, REACTION_MAX_SECONDS); }
    // The aim's error for the next shot: x sideways, y ahead.
    Engine::Vector2 AimError() { return {Spread(AIM_SPREAD_SIDEWAYS), Spread(AIM_SPREAD_AHEAD)}; }
    float ReleaseLateSeconds() { return Uniform(0.0f, RELEASE_LATE_MAX_SECONDS); }

private:
    // Drawn from the raw bits rather than the standard distributions, whose results differ
    // between standard libraries: a seed gives the same run on every machine.
    float Uniform(float low, float high);
    // A bell-shaped error of about this standard deviation (the sum of three uniform draws).
    float Spread(float deviation);

    std::mt19937 generator;
};
