#pragma once

#include <cstdint>

namespace Engine {

// The clock of one world. Deltas are floats; absolute times are doubles so a long session does
// not lose frame-sized increments to rounding.
//
// Per frame the loop calls BeginFrame, then for each fixed step it returned BeginFixedStep and
// EndFixedStep around the step's work. Steps not run stay due and are counted again next frame.
class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 0.3333333f;
    // A smaller fixed step would make a frame run an unbounded number of steps.
    static constexpr float MIN_FIXED_DELTA_TIME = 0.0001f;

    // Advances the clocks by one frame and returns how many fixed steps are due.
    int BeginFrame(float unscaledDelta);
    // Advances FixedTime by one step; until EndFixedStep, DeltaTime reports FixedDeltaTime.
    void BeginFixedStep();
    void EndFixedStep();
    bool InFixedStep() const;

    float DeltaTime() const;
    float UnscaledDeltaTime() const;
    double GameTime() const;
    double UnscaledTime() const;
    // Headless runs have no wall clock of their own: real time is the sum of the frame times.
    double RealtimeSinceStartup() const;
    double FixedTime() const;
    std::int64_t FrameCount() const;

    float TimeScale() const;
    // Negative or NaN scales become 0.
    void SetTimeScale(float scale);

    float FixedDeltaTime() const;
    // Clamped to at least MIN_FIXED_DELTA_TIME.
    void SetFixedDeltaTime(float seconds);

    // Caps the scaled delta of a single frame, so a stall does not become one huge step.
    float MaximumDeltaTime() const;
    // Clamped to at least 0.
    void SetMaximumDeltaTime(float seconds);

    // -1 means the platform default; any value of 0 or less is stored as -1.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int framesPerSecond);

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    float maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace Engine
