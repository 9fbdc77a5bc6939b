/*
 * Runs three clocks: an unscaled one, a scaled game clock and a fixed-step clock that chases the
 * game clock. BeginFrame moves the first two and counts the whole steps that fit in the gap;
 * BeginFixedStep alone moves the third, and together with EndFixedStep it switches what DeltaTime
 * reports. The setters clamp their input, so BeginFrame works with no negative scale or cap and no
 * zero step.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

int Time::BeginFrame(float unscaledDelta) {
    // A backwards or NaN frame time (clock adjustments, bad input) must not run time backwards.
    unscaledDeltaTime = unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    // The cap comes after scaling and leaves unscaledTime alone.
    deltaTime = std::min(unscaledDeltaTime * timeScale, maximumDeltaTime);
    unscaledTime += unscaledDeltaTime;
    gameTime += deltaTime;
    ++frameCount;

    // Same arithmetic as BeginFixedStep, so the count matches the steps that will really run.
    int due = 0;
    // With a step of 0.02, fixedTime 0.04 and gameTime 0.09, next takes 0.06 and 0.08 and stops at
    // 0.10: two steps are due and 0.01 carries over.
    for (double next = fixedTime + fixedDeltaTime; next <= gameTime; next += fixedDeltaTime) {
        ++due;
    }
    return due;
}

void Time::BeginFixedStep() {
    fixedTime += fixedDeltaTime;
    inFixedStep = true;
}

void Time::EndFixedStep() { inFixedStep = false; }

bool Time::InFixedStep() const { return inFixedStep; }

float Time::DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }

float Time::UnscaledDeltaTime() const { return unscaledDeltaTime; }

double Time::GameTime() const { return gameTime; }

double Time::UnscaledTime() const { return unscaledTime; }

double Time::RealtimeSinceStartup() const { return unscaledTime; }

double Time::FixedTime() const { return fixedTime; }

std::int64_t Time::FrameCount() const { return frameCount; }

float Time::TimeScale() const { return timeScale; }

void Time::SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }

float Time::FixedDeltaTime() const { return fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    fixedDeltaTime = seconds > MIN_FIXED_DELTA_TIME ? seconds : MIN_FIXED_DELTA_TIME;
}

float Time::MaximumDeltaTime() const { return maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f; }

int Time::TargetFrameRate() const { return targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

}  // namespace Engine
