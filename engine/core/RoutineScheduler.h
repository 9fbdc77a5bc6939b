#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Log;
class Time;

// Runs routines between frames. Owned by the world; owners are opaque keys
// (the behaviour a routine was started on).
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Routine routine, const void* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* owner);
    void StopAll();

    // Resumes routines whose frame, time or condition wait is over.
    void ResumeFrame();
    // Resumes routines that wait for a fixed step.
    void ResumeFixedStep();

    std::size_t RunningCount() const;
    bool IsRunning(RoutineHandle handle) const;

    // Called from a routine as it suspends.
    void OnSuspend(Routine::promise_type& promise);

private:
    struct Slot {
        Routine::Handle Coroutine;
        const void* Owner = nullptr;
        std::uint64_t Id = 0;
        bool Executing = false;
        bool StopRequested = false;
    };

    void Resume(std::size_t index);
    bool IsDue(const Slot& slot, bool fixedStep) const;
    void Kill(Slot& slot);
    void Forget(const Slot& slot);
    Slot* Find(std::uint64_t id);
    const Slot* Find(std::uint64_t id) const;
    void Compact();

    const Time& time;
    Log& log;
    std::vector<Slot> slots;  // in start order, so ids ascend and a handle is found by binary search
    std::size_t stoppedSlots = 0;
    // Running routines by owner, so stopping an owner's routines looks at those alone.
    std::unordered_map<const void*, std::vector<std::uint64_t>> byOwner;
    std::uint64_t nextId = 1;
    int passDepth = 0;
};

}  // namespace Engine
