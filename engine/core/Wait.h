#pragma once

#include <functional>

namespace Engine {

// What a routine waits for before it resumes. A value, so callers can build one
// and hand it to a routine that awaits it later.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, FixedStep, Condition };

    Kind WaitKind = Kind::NextFrame;
    double Seconds = 0;
    std::function<bool()> Done;  // for Condition: resumes once it returns true

    static Wait NextFrame() { return {}; }
    static Wait GameSeconds(double seconds) { return {Kind::GameSeconds, seconds, {}}; }
    static Wait RealSeconds(double seconds) { return {Kind::RealSeconds, seconds, {}}; }
    static Wait FixedStep() { return {Kind::FixedStep, 0, {}}; }
    static Wait Until(std::function<bool()> done) { return {Kind::Condition, 0, std::move(done)}; }
    static Wait While(std::function<bool()> keepWaiting) {
        return Until([keepWaiting = std::move(keepWaiting)] { return !keepWaiting(); });
    }
};

}  // namespace Engine
