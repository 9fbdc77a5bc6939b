#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenClock.h"

#include <cstdint>

namespace Engine {

class TweenService;
class TweenValue;
struct Quaternion;
struct Vector2;
struct Vector3;

using TweenCallback = InlineFunction<void()>;

// A handle to a tween of a TweenService; copies name the same tween. Settings take effect
// from the tween's next step. Once the tween is killed, or has completed while it is removed on
// completion (the default), the handle is inactive and every operation on it does nothing.
// A handle must not be used after its world is gone.
class Tween {
public:
    Tween() = default;

    // Waiting out its delay, running, or completed and kept.
    bool IsActive() const;
    // Waiting out its delay or running.
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    // Seconds of the tween's clock since it began running (the delay not counted).
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    // Seconds before the tween begins; its start value is read when it begins.
    Tween& SetDelay(float seconds);
    Tween& SetClock(TweenClock clock);
    // False keeps the tween once it completes, so it can be changed and restarted.
    Tween& SetAutoKill(bool removeOnCompletion);
    // Runs once each time the tween completes; never when it is killed or its target is destroyed.
    Tween& OnComplete(TweenCallback callback);

    // The value kinds must match the tween's; a mismatch or a value that is not finite is
    // refused with a logged error naming the target. A changed start is not read again.
    Tween& ChangeStartValue(float value);
    Tween& ChangeStartValue(int value);
    Tween& ChangeStartValue(const Vector2& value);
    Tween& ChangeStartValue(const Vector3& value);
    Tween& ChangeStartValue(const Quaternion& value);
    Tween& ChangeEndValue(float value);
    Tween& ChangeEndValue(int value);
    Tween& ChangeEndValue(const Vector2& value);
    Tween& ChangeEndValue(const Vector3& value);
    Tween& ChangeEndValue(const Quaternion& value);
    Tween& SetDuration(float seconds);

    // Plays again from its start value, delay included; a completed, kept tween too.
    void Restart();
    // Stops at once, leaving the target as it is; the completion callback does not run.
    void Kill();

private:
    friend class TweenService;
    Tween(TweenService* owner, std::uint32_t slotIndex, std::uint32_t slotGeneration)
        : service(owner), slot(slotIndex), generation(slotGeneration) {}
    Tween& ChangeValue(const TweenValue& value, bool start);

    TweenService* service = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace Engine
