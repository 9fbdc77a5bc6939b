/*
 * Runs tweens and delayed calls once per frame from pooled records. The starting methods wrap a
 * getter and a setter around their target and pass them to Add, which checks the input, fills a
 * record and queues its slot in order. AfterUpdate walks that queue and lets Advance count the
 * delay, read the start value, write the new value and complete the tween. Killing only marks a
 * record; ReleaseKilled recycles the slots after the walk, and a generation number keeps old
 * handles from reaching a reused slot.
 */
#include "engine/tween/TweenService.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Zero is allowed: such a tween jumps to its final value in the first step after its delay.
bool IsUsableDuration(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

}  // namespace

TweenService::TweenService(World& ownerWorld) : world(ownerWorld) {}

TweenService::~TweenService() = default;

TweenService& TweenService::Install(World& world) {
    if (auto* existing = world.GetSystem<TweenService>()) return *existing;
    auto service = std::make_unique<TweenService>(world);
    // Taken before the move, which leaves the unique pointer empty.
    TweenService& installed = *service;
    world.AddSystem(std::move(service));
    return installed;
}

TweenService& TweenService::Of(World& world) {
    if (auto* service = world.GetSystem<TweenService>()) return *service;
    throw std::logic_error("This world has no tween service; install one with TweenService::Install");
}

Tween TweenService::Move(Transform& transform, const Vector3& end, float duration) {
    // The raw pointer captured here is used only from Advance, and AfterUpdate checks that the
    // target is alive before it calls that. The other transform tweens rely on the same check.
    Transform* t = &transform;
    return Add(&transform, "position", Motion::Interpolate, WrapGetter<Vector3>([t] { return t->Position(); }),
               WrapSetter<Vector3>([t](Vector3 v) { t->SetPosition(v); }), TweenValue(end), duration);
}

Tween TweenService::LocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Add(&transform, "local position", Motion::Interpolate,
               WrapGetter<Vector3>([t] { return t->LocalPosition(); }),
               WrapSetter<Vector3>([t](Vector3 v) { t->SetLocalPosition(v); }), TweenValue(end), duration);
}

Tween TweenService::Rotate(Transform& transform, const Quaternion& end, float duration) {
    Transform* t = &transform;
    return Add(&transform, "rotation", Motion::Interpolate, WrapGetter<Quaternion>([t] { return t->Rotation(); }),
               WrapSetter<Quaternion>([t](Quaternion q) { t->SetRotation(q); }), TweenValue(end), duration);
}

Tween TweenService::LocalRotate(Transform& transform, const Quaternion& end, float duration) {
    Transform* t = &transform;
    return Add(&transform, "local rotation", Motion::Interpolate,
               WrapGetter<Quaternion>([t] { return t->LocalRotation(); }),
               WrapSetter<Quaternion>([t](Quaternion q) { t->SetLocalRotation(q); }), TweenValue(end), duration);
}

Tween TweenService::Scale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Add(&transform, "local scale", Motion::Interpolate, WrapGetter<Vector3>([t] { return t->LocalScale(); }),
               WrapSetter<Vector3>([t](Vector3 v) { t->SetLocalScale(v); }), TweenValue(end), duration);
}

Tween TweenService::PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrations,
                               float elasticity) {
    // Add knows nothing of the punch's shape, so it is checked here. A finite elasticity outside
    // 0..1 is not refused but clamped below, so 1.5 counts as 1.
    if (vibrations < 0 || !std::isfinite(elasticity)) {
        ReportError(&transform, "punch of the local scale",
                    "vibrations (" + std::to_string(vibrations) + ") must be 0 or more and elasticity (" +
                        std::to_string(elasticity) + ") a finite number");
        return {};
    }
    Transform* t = &transform;
    Tween tween =
        Add(&transform, "punch of the local scale", Motion::Punch, WrapGetter<Vector3>([t] { return t->LocalScale(); }),
            WrapSetter<Vector3>([t](Vector3 v) { t->SetLocalScale(v); }), TweenValue(strength), duration);
    if (Record* record = Find(tween.slot, tween.generation))
        record->punch = PunchShape{vibrations, Mathf::Clamp01(elasticity)};
    return tween;
}

Tween TweenService::To(Component& owner, float& value, float end, float duration) {
    // Only the owner's life is watched, not the field's: value must stay at this address for as
    // long as the owner lives and the tween runs.
    float* field = &value;
    return Add(&owner, "value", Motion::Interpolate, WrapGetter<float>([field] { return *field; }),
               WrapSetter<float>([field](float v) { *field = v; }), TweenValue(end), duration);
}

Tween TweenService::To(Component& owner, int& value, int end, float duration) {
    int* field = &value;
    return Add(&owner, "value", Motion::Interpolate, WrapGetter<int>([field] { return *field; }),
               WrapSetter<int>([field](int v) { *field = v; }), TweenValue(end), duration);
}

Tween TweenService::DelayedCall(float seconds, TweenClock clock, TweenCallback callback) {
    // The wait is the tween's duration, not its delay, and the callback is its completion. With no
    // value to animate, the getter, setter and end stay empty.
    return Add(nullptr, "delayed call", Motion::Call, {}, {}, {}, seconds)
        .SetClock(clock)
        .OnComplete(std::move(callback));
}

Tween TweenService::DelayedCall(Object& owner, float seconds, TweenClock clock, TweenCallback callback) {
    // Giving the owner as target ties the call to it: once the owner is destroyed, AfterUpdate
    // kills the record and the callback does not run.
    return Add(&owner, "delayed call", Motion::Call, {}, {}, {}, seconds)
        .SetClock(clock)
        .OnComplete(std::move(callback));
}

// Makes all checks before taking a slot, so a refused tween leaves nothing behind and returns a
// default handle. The target is neither read nor written here; that waits for a later AfterUpdate.
Tween TweenService::Add(Object* target, const char* what, Motion motion, ValueGetter getter, ValueSetter setter,
                        const TweenValue& end, float duration) {
    if (target && !target->IsAlive()) {
        ReportError(target, what, "the object has been destroyed");
        return {};
    }
    if (!IsUsableDuration(duration)) {
        ReportError(target, what,
                    "length " + std::to_string(duration) + " is not a finite number of 0 or more seconds");
        return {};
    }
    if (motion != Motion::Call && !end.IsFinite()) {
        ReportError(
            target, what,
            std::string(motion == Motion::Punch ? "strength " : "end value ") + end.ToString() + " is not finite");
        return {};
    }
    const std::uint32_t slot = Acquire();
    Record& record = At(slot);
    record.state = State::Playing;
    record.motion = motion;
    record.what = what;
    // Tells a tween that never had a target from one whose target has since been destroyed; only
    // the latter is killed in AfterUpdate.
    record.hasTarget = target != nullptr;
    if (target) record.target = Ref<Object>(target);
    record.end = end;
    record.duration = duration;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    order.push_back(slot);
    return Tween(this, slot, record.generation);
}

// Hands out a free slot, adding a whole chunk when none is left. Chunks are separate arrays that
// stay where they are when another is added, so a Record reference held during a step survives a
// callback that starts new tweens.
std::uint32_t TweenService::Acquire() {
    if (freeSlots.empty()) {
        const auto first = static_cast<std::uint32_t>(chunks.size() * CHUNK_SIZE);
        chunks.push_back(std::make_unique<Record[]>(CHUNK_SIZE));
        // Pushed from the highest down because slots are taken from the back: the first chunk
        // hands out 0, then 1, then 2.
        for (std::uint32_t i = CHUNK_SIZE; i-- > 0;) freeSlots.push_back(first + i);
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

TweenService::Record* TweenService::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= chunks.size() * CHUNK_SIZE) return nullptr;
    Record& record = At(slot);
    // A killed record counts as gone at once, even though its slot is recycled only at the end of
    // a step.
    if (record.generation != generation || record.state == State::Free || record.state == State::Killed) return nullptr;
    return &record;
}

// Marks records without touching order, so it can run from a callback while AfterUpdate is walking
// that list. Completed tweens that were kept are killed and counted too.
std::size_t TweenService::KillAll(const Object& target) {
    std::size_t killed = 0;
    for (std::uint32_t slot : order) {
        Record& record = At(slot);
        if (record.state == State::Killed || !record.hasTarget || record.target.TryGet() != &target) continue;
        record.state = State::Killed;
        ++killed;
    }
    return killed;
}

std::size_t TweenService::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        order.begin(), order.end(), [this](std::uint32_t slot) { return At(slot).state != State::Killed; }));
}

void TweenService::AfterUpdate(World& frameWorld) {
    const float gameDelta = frameWorld.Time().DeltaTime();
    const float realDelta = frameWorld.Time().UnscaledDeltaTime();
    // Tweens started by callbacks of this step join the order behind this count.
    const std::size_t count = order.size();
    // Goes by index because a callback that starts a tween appends to order, which may move its
    // storage and would break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = At(order[i]);
        if (record.state != State::Playing) continue;
        if (record.hasTarget && !record.target) {
            record.state = State::Killed;
            continue;
        }
        try {
            Advance(record, record.clock == TweenClock::Real ? realDelta : gameDelta);
        } catch (const std::exception& error) {
            // Stops only the tween whose getter, setter or callback threw; the rest of the queue
            // still gets its step.
            record.state = State::Killed;
            ReportError(record, std::string("failed and was stopped: ") + error.what());
        }
    }
    ReleaseKilled();
}

void TweenService::Advance(Record& record, float delta) {
    if (!record.begun) {
        record.delayLeft -= delta;
        if (record.delayLeft > 0.0f) return;
        // The part of the frame beyond the delay goes to the tween: with 0.25 s left and a frame
        // of 0.5 s, delayLeft becomes -0.25 and the tween runs its first 0.25 s now.
        delta = -record.delayLeft;
        record.delayLeft = 0.0f;
        record.begun = true;
        if (!record.startKnown && record.motion != Motion::Call) {
            TweenValue start = record.getter();
            if (!start.IsFinite()) {
                record.state = State::Killed;
                ReportError(record, "start value " + start.ToString() + " is not finite; the tween is stopped");
                return;
            }
            record.start = start;
            record.startKnown = true;
        }
    }
    // Capped so the last step lands on the duration: 0.75 s elapsed plus a 0.5 s frame in a 1 s
    // tween gives 1, not 1.25.
    record.elapsed = Mathf::Min(record.elapsed + delta, record.duration);
    const bool done = record.elapsed >= record.duration;
    if (record.motion == Motion::Interpolate) {
        // Testing done first writes the exact end value and also keeps a zero duration out of the
        // division.
        record.setter(done ? record.end
                           : TweenValue::Interpolate(record.start, record.end,
                                                     EaseValue(record.ease, record.elapsed / record.duration)));
    } else if (record.motion == Motion::Punch) {
        // For a punch, end holds the strength and the value swings around start, so it finishes on
        // start.
        record.setter(
            done ? record.start
                 : TweenValue::Offset(record.start, record.end,
                                      record.punch.Evaluate(EaseValue(record.ease, record.elapsed / record.duration))));
    }
    // The setter has run since the state was last checked; if the tween was killed meanwhile, its
    // callback must not run.
    if (done && record.state == State::Playing) Complete(record);
}

void TweenService::Complete(Record& record) {
    // Set before the callback runs, so a state the callback chooses, such as by restarting a kept
    // tween, is not overwritten afterwards. A tween removed on completion is already inactive
    // inside its own callback.
    record.state = record.autoKill ? State::Killed : State::Completed;
    if (!record.onComplete) return;
    // Run from a local: the callback may replace itself, kill or restart its own tween.
    TweenCallback callback = std::move(record.onComplete);
    callback();
    // Put back for the next completion of a kept tween, unless the callback installed a successor
    // or the tween is killed.
    if (!record.onComplete && record.state != State::Killed) record.onComplete = std::move(callback);
}

// Must run after the walk in AfterUpdate, since it shrinks order and resets records that a running
// step may still refer to.
void TweenService::ReleaseKilled() {
    std::erase_if(order, [this](std::uint32_t slot) {
        Record& record = At(slot);
        if (record.state != State::Killed) return false;
        // Read before the reset wipes it. A handle made with generation 7 no longer matches once
        // the record holds 8.
        const std::uint32_t generation = record.generation + 1;
        // Also destroys the stored getter, setter and callback with whatever they captured.
        record = Record();
        record.generation = generation;
        freeSlots.push_back(slot);
        return true;
    });
}

void TweenService::ReportError(const Record& record, std::string_view problem) const {
    ReportError(record.target.TryGet(), record.what, problem);
}

// The target may be null, as for a delayed call without an owner; the message then begins "Tween
// of the delayed call without a target: ".
void TweenService::ReportError(Object* target, const char* what, std::string_view problem) const {
    const std::string name = target ? target->Describe() : std::string();
    std::string message = "Tween of the ";
    message += what;
    message += target ? " of '" + name + "'" : std::string(" without a target");
    message += ": ";
    message += problem;
    world.Log().Error(message, target, name);
}

}  // namespace Engine
