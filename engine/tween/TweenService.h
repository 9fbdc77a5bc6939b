#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/PunchShape.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Transform;
class World;

// The tweens of one world, advanced once per frame after the per-frame hooks and routines.
//
// A tween reads its start value when it begins (after its delay) and writes an eased value
// every step, the exact end value on its last. Tweens advance in creation order; one created
// during a step (from a callback) first advances in the next. A tween with a target stops
// silently at the first step after the target is destroyed: nothing is written and no callback
// runs. Values that are not finite are refused with a logged error naming the target, so none
// reaches a transform. Records are pooled and callbacks are stored inline: in steady state a
// step, and starting or finishing a tween, allocate nothing.
class TweenService final : public WorldSystem {
public:
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    explicit TweenService(World& world);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Adds the service to the world unless it has one; returns the world's service.
    static TweenService& Install(World& world);
    // The world's service; throws std::logic_error when none is installed.
    static TweenService& Of(World& world);

    // Transform tweens, killed with the transform. Rotations take the shortest way.
    Tween Move(Transform& transform, const Vector3& end, float duration);
    Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);
    Tween Scale(Transform& transform, const Vector3& end, float duration);
    // Swings the local scale around its value at the start by up to strength and returns
    // exactly to it (see PunchShape); elasticity is clamped to 0..1.
    Tween PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrations, float elasticity);

    // A value that belongs to a component: written only while the component lives.
    Tween To(Component& owner, float& value, float end, float duration);
    Tween To(Component& owner, int& value, int end, float duration);

    // Any value reached through a getter and a setter (an anchored position, a rigid body's
    // position, a text's number). With an owner the tween is killed with it; without one the
    // getter and setter must stay valid for the tween's whole life.
    template <class V, class Getter, class Setter>
    requires TweenValue::SUPPORTED<V> && std::is_invocable_r_v<V, Getter&> && std::is_invocable_v<Setter&, V> Tween
    To(Getter getter, Setter setter, V end, float duration) {
        return Add(nullptr, "value", Motion::Interpolate, WrapGetter<V>(std::move(getter)),
                   WrapSetter<V>(std::move(setter)), TweenValue(end), duration);
    }
    template <class V, class Getter, class Setter>
    requires TweenValue::SUPPORTED<V> && std::is_invocable_r_v<V, Getter&> && std::is_invocable_v<Setter&, V> Tween
    To(Object& owner, Getter getter, Setter setter, V end, float duration) {
        return Add(&owner, "value", Motion::Interpolate, WrapGetter<V>(std::move(getter)),
                   WrapSetter<V>(std::move(setter)), TweenValue(end), duration);
    }

    // Runs the callback once after the seconds of the given clock. Without an owner nothing
    // but the handle stops it; with one it is killed with the owner.
    Tween DelayedCall(float seconds, TweenClock clock, TweenCallback callback);
    Tween DelayedCall(Object& owner, float seconds, TweenClock clock, TweenCallback callback);

    // Kills every tween whose target is this object; returns how many.
    std::size_t KillAll(const Object& target);
    // Tweens not yet killed: waiting, running, or completed and kept.
    std::size_t ActiveCount() const;

    void AfterUpdate(World& world) override;

private:
    friend class Tween;

    using ValueGetter = InlineFunction<TweenValue()>;
    using ValueSetter = InlineFunction<void(const TweenValue&)>;
    enum class Motion { Interpolate, Punch, Call };
    enum class State { Free, Playing, Completed, Killed };

    struct Record {
        std::uint32_t generation = 1;
        State state = State::Free;
        Motion motion = Motion::Interpolate;
        Ease ease = DEFAULT_EASE;
        TweenClock clock = TweenClock::Game;
        bool autoKill = true;
        bool hasTarget = false;
        bool startKnown = false;
        bool begun = false;  // past its delay in the current run
        float duration = 0;
        float delay = 0;
        float delayLeft = 0;
        float elapsed = 0;
        PunchShape punch;
        const char* what = "";  // the tweened property, for messages
        Ref<Object> target;
        TweenValue start;
        TweenValue end;  // the strength of a punch
        ValueGetter getter;
        ValueSetter setter;
        TweenCallback onComplete;
    };

    static constexpr std::uint32_t CHUNK_SIZE = 64;

    template <class V, class Getter>
    static ValueGetter WrapGetter(Getter getter) {
        return [g = std::move(getter)]() mutable { return TweenValue(static_cast<V>(g())); };
    }
    template <class V, class Setter>
    static ValueSetter WrapSetter(Setter setter) {
        return [s = std::move(setter)](const TweenValue& value) mutable { s(value.template As<V>()); };
    }

    Tween Add(Object* target, const char* what, Motion motion, ValueGetter getter, ValueSetter setter,
              const TweenValue& end, float duration);
    std::uint32_t Acquire();
    Record& At(std::uint32_t slot) const { return chunks[slot / CHUNK_SIZE][slot % CHUNK_SIZE]; }
    Record* Find(std::uint32_t slot, std::uint32_t generation) const;
    // The live record a handle names, or null.
    static Record* RecordOf(const Tween& tween) {
        return tween.service ? tween.service->Find(tween.slot, tween.generation) : nullptr;
    }
    void Advance(Record& record, float delta);
    void Complete(Record& record);
    void ReleaseKilled();
    void ReportError(const Record& record, std::string_view problem) const;
    void ReportError(Object* target, const char* what, std::string_view problem) const;

    World& world;
    std::vector<std::unique_ptr<Record[]>> chunks;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // live slots in creation order
};

}  // namespace Engine
