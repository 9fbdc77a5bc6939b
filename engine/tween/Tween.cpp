/*
 * Turns calls on a tween handle into reads and writes of the pooled record that the handle names.
 * The record is looked up afresh on each call, and a handle whose tween is gone gives false or
 * zero, or does nothing. Settings are only stored here for the service's next step to pick up;
 * Restart and Kill likewise just change the record. Refused values are logged through the service
 * and leave the record as it was.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenService.h"

#include <cmath>
#include <string>

namespace Engine {

bool Tween::IsActive() const { return TweenService::RecordOf(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* record = TweenService::RecordOf(*this);
    return record && record->state == TweenService::State::Playing;
}

bool Tween::IsComplete() const {
    const auto* record = TweenService::RecordOf(*this);
    return record && record->state == TweenService::State::Completed;
}

float Tween::Duration() const {
    const auto* record = TweenService::RecordOf(*this);
    return record ? record->duration : 0.0f;
}

float Tween::Elapsed() const {
    const auto* record = TweenService::RecordOf(*this);
    return record ? record->elapsed : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* record = TweenService::RecordOf(*this)) record->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto* record = TweenService::RecordOf(*this);
    if (!record) return *this;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        service->ReportError(*record,
                             "delay " + std::to_string(seconds) + " is not a finite number of 0 or more seconds");
        return *this;
    }
    record->delay = seconds;
    // Once the tween has begun, a new delay counts only from the next Restart. Before that the
    // wait starts over: with 0.5 of 2 seconds left, setting 3 waits 3 more seconds.
    if (!record->begun) record->delayLeft = seconds;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    if (auto* record = TweenService::RecordOf(*this)) record->clock = clock;
    return *this;
}

Tween& Tween::SetAutoKill(bool removeOnCompletion) {
    if (auto* record = TweenService::RecordOf(*this)) {
        record->autoKill = removeOnCompletion;
        // Kept after completing, it stays there; set to be removed, it goes at the next step.
        if (removeOnCompletion && record->state == TweenService::State::Completed)
            record->state = TweenService::State::Killed;
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto* record = TweenService::RecordOf(*this)) record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::ChangeStartValue(float value) { return ChangeValue(TweenValue(value), true); }
Tween& Tween::ChangeStartValue(int value) { return ChangeValue(TweenValue(value), true); }
Tween& Tween::ChangeStartValue(const Vector2& value) { return ChangeValue(TweenValue(value), true); }
Tween& Tween::ChangeStartValue(const Vector3& value) { return ChangeValue(TweenValue(value), true); }
Tween& Tween::ChangeStartValue(const Quaternion& value) { return ChangeValue(TweenValue(value), true); }
Tween& Tween::ChangeEndValue(float value) { return ChangeValue(TweenValue(value), false); }
Tween& Tween::ChangeEndValue(int value) { return ChangeValue(TweenValue(value), false); }
Tween& Tween::ChangeEndValue(const Vector2& value) { return ChangeValue(TweenValue(value), false); }
Tween& Tween::ChangeEndValue(const Vector3& value) { return ChangeValue(TweenValue(value), false); }
Tween& Tween::ChangeEndValue(const Quaternion& value) { return ChangeValue(TweenValue(value), false); }

Tween& Tween::ChangeValue(const TweenValue& value, bool start) {
    auto* record = TweenService::RecordOf(*this);
    if (!record) return *this;
    const char* which = start ? "start" : "end";
    // A delayed call has no value; a punch's start is its base and its end its strength.
    const TweenValue::Kind kind = record->end.GetKind();
    // Kinds are compared without conversion, so an integer given to a float tween is refused.
    if (value.GetKind() != kind) {
        service->ReportError(*record, std::string("holds ") + TweenValue::KindName(kind) + "; " +
                                          TweenValue::KindName(value.GetKind()) + " was given as its " + which +
                                          " value");
        return *this;
    }
    if (!value.IsFinite()) {
        service->ReportError(*record, std::string(which) + " value " + value.ToString() + " is not finite");
        return *this;
    }
    if (start) {
        record->start = value;
        // Stops Advance from overwriting this start with the getter's value when the delay ends.
        record->startKnown = true;
    } else {
        record->end = value;
    }
    return *this;
}

Tween& Tween::SetDuration(float seconds) {
    auto* record = TweenService::RecordOf(*this);
    if (!record) return *this;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        service->ReportError(*record,
                             "length " + std::to_string(seconds) + " is not a finite number of 0 or more seconds");
        return *this;
    }
    record->duration = seconds;
    // Cutting a tween that is 1.5 seconds into 2 down to 1 leaves elapsed at 1, so it finishes at
    // the next step. Progress is elapsed over duration, so stretching one that is 1 second into 2
    // to 4 drops it from 0.5 to 0.25.
    record->elapsed = std::fmin(record->elapsed, seconds);
    return *this;
}

// A start value already read or set stays known, so the replay begins there and not where the
// target now stands. A tween removed on completion cannot be restarted from its own callback,
// because it is marked killed before the callback runs.
void Tween::Restart() {
    auto* record = TweenService::RecordOf(*this);
    if (!record) return;
    record->state = TweenService::State::Playing;
    record->elapsed = 0.0f;
    record->delayLeft = record->delay;
    record->begun = false;
}

void Tween::Kill() {
    // The slot stays in the service's order until the end of a step, so a callback may kill tweens
    // while the order is being walked.
    if (auto* record = TweenService::RecordOf(*this)) record->state = TweenService::State::Killed;
}

}  // namespace Engine
