/*
 * Runs coroutines for their owners: Start resumes one up to its first wait, and the two resume
 * passes continue those whose wait is over. As a routine suspends, OnSuspend turns a timed wait
 * into an absolute clock value, which IsDue later compares with the same clock. Routine code may
 * call back into the scheduler while it runs, so stopping an executing routine only marks it, and
 * slots are erased only while passDepth is zero.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine {

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (promise.Scheduler) promise.Scheduler->OnSuspend(promise);
}

RoutineScheduler::RoutineScheduler(const Time& clock, Log& sharedLog) : time(clock), log(sharedLog) {}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots)
        if (slot.Coroutine) slot.Coroutine.destroy();
}

void RoutineScheduler::OnSuspend(Routine::promise_type& promise) {
    switch (promise.Pending.WaitKind) {
        case Wait::Kind::GameSeconds: promise.ResumeAt = time.GameTime() + promise.Pending.Seconds; break;
        case Wait::Kind::RealSeconds: promise.ResumeAt = time.RealtimeSinceStartup() + promise.Pending.Seconds; break;
        default: break;
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle coroutine = routine.Take();
    if (!coroutine) return {};
    // The coroutine is created suspended, so this is set before its body can reach a wait; without
    // it a timed wait would get no end time.
    coroutine.promise().Scheduler = this;
    const std::uint64_t id = nextId++;
    slots.push_back(Slot{coroutine, owner, id, false, false});
    byOwner[owner].push_back(id);
    // Counts as a pass, so a nested Start or Stop cannot compact the slots and shift the index
    // Resume is using.
    ++passDepth;
    Resume(slots.size() - 1);
    --passDepth;
    // A routine that finished, failed or was stopped during this first run yields an empty handle.
    const bool running = IsRunning(RoutineHandle{id});
    if (passDepth == 0) Compact();
    return running ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(std::size_t index) {
    slots[index].Executing = true;
    Routine::Handle coroutine = slots[index].Coroutine;
    coroutine.resume();
    Slot& slot = slots[index];  // the vector may have grown while it ran
    slot.Executing = false;
    if (coroutine.promise().Error) {
        try {
            std::rethrow_exception(coroutine.promise().Error);
        } catch (const std::exception& error) {
            log.Error(std::string("A routine stopped with an error: ") + error.what());
        } catch (...) {
            log.Error("A routine stopped with an unknown error");
        }
        // Executing is already cleared here, so Kill destroys the coroutine instead of marking it
        // again.
        Kill(slot);
    } else if (coroutine.done() || slot.StopRequested) {
        Kill(slot);
    }
}

bool RoutineScheduler::IsDue(const Slot& slot, bool fixedStep) const {
    const Routine::promise_type& promise = slot.Coroutine.promise();
    switch (promise.Pending.WaitKind) {
        case Wait::Kind::FixedStep: return fixedStep;
        case Wait::Kind::NextFrame: return !fixedStep;
        case Wait::Kind::GameSeconds: return !fixedStep && time.GameTime() >= promise.ResumeAt;
        case Wait::Kind::RealSeconds: return !fixedStep && time.RealtimeSinceStartup() >= promise.ResumeAt;
        // A condition wait that carries no function is over at the next frame pass.
        case Wait::Kind::Condition: return !fixedStep && (!promise.Pending.Done || promise.Pending.Done());
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    ++passDepth;
    // Fixed before the loop, so routines started during the pass, which have already run to their
    // first wait, are not resumed again in it. Indexes stay valid when the vector grows; iterators
    // would not.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (slots[i].Coroutine && !slots[i].Executing && IsDue(slots[i], false)) Resume(i);
    }
    --passDepth;
    if (passDepth == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    ++passDepth;
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (slots[i].Coroutine && !slots[i].Executing && IsDue(slots[i], true)) Resume(i);
    }
    --passDepth;
    if (passDepth == 0) Compact();
}

// A coroutine may not be destroyed while it is running, so one that stops itself is only marked,
// and Resume calls Kill again once control returns. The owner's list loses the id at the first
// call.
void RoutineScheduler::Kill(Slot& slot) {
    if (!slot.Coroutine) return;
    Forget(slot);
    if (slot.Executing) {
        slot.StopRequested = true;  // destroyed once it suspends
        return;
    }
    slot.Coroutine.destroy();
    slot.Coroutine = {};
    ++stoppedSlots;
}

void RoutineScheduler::Forget(const Slot& slot) {
    auto owned = byOwner.find(slot.Owner);
    if (owned == byOwner.end()) return;
    std::erase(owned->second, slot.Id);
    if (owned->second.empty()) byOwner.erase(owned);
}

RoutineScheduler::Slot* RoutineScheduler::Find(std::uint64_t id) {
    return const_cast<Slot*>(std::as_const(*this).Find(id));
}

const RoutineScheduler::Slot* RoutineScheduler::Find(std::uint64_t id) const {
    // The search relies on ascending ids: nextId only grows, new slots go to the end, and
    // compacting keeps the order.
    auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, std::uint64_t v) { return s.Id < v; });
    return it != slots.end() && it->Id == id ? &*it : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Slot* slot = handle ? Find(handle.Id) : nullptr) Kill(*slot);
    if (passDepth == 0) Compact();
}

void RoutineScheduler::StopAllOf(const void* owner) {
    auto owned = byOwner.find(owner);
    if (owned == byOwner.end()) return;
    // The ids are moved out and the entry erased first, because Kill calls Forget, which would
    // otherwise change the list during this loop.
    const std::vector<std::uint64_t> ids = std::move(owned->second);
    byOwner.erase(owned);
    for (std::uint64_t id : ids)
        if (Slot* slot = Find(id)) Kill(*slot);
    if (passDepth == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (Slot& slot : slots) Kill(slot);
    byOwner.clear();
    if (passDepth == 0) Compact();
}

// Stopped slots are skipped by every pass, so they are dropped only once they are half the
// list: stopping the routines of many owners in a row stays linear.
void RoutineScheduler::Compact() {
    // With 10 slots, 4 stopped ones are left in place and the fifth triggers the sweep.
    if (stoppedSlots * 2 < slots.size()) return;
    std::erase_if(slots, [](const Slot& slot) { return !slot.Coroutine; });
    stoppedSlots = 0;
}

// A routine marked to stop while executing still holds its coroutine, so the flag is tested as
// well.
std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.Coroutine && !s.StopRequested; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = handle ? Find(handle.Id) : nullptr;
    return slot && slot->Coroutine && !slot->StopRequested;
}

}  // namespace Engine
