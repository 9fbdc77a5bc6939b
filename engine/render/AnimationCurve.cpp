/*
 * Evaluates a curve by binary search over its keys, which therefore must be in time order. The
 * constructor, SetKeys and Reflect each sort after they change them.
 */
#include "engine/render/AnimationCurve.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { Sort(); }

AnimationCurve AnimationCurve::Linear01() { return AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}); }

void AnimationCurve::SetKeys(std::vector<Keyframe> value) {
    keys = std::move(value);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys at the same time keep their given order, which decides the values on either
    // side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Negated so that a NaN time gets the first key's value instead of reaching the search.
    if (!(time > keys.front().Time)) return keys.front().Value;
    if (!(time < keys.back().Time)) return keys.back().Value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
    const Keyframe& after = *next;
    const Keyframe& before = *(next - 1);
    const float span = after.Time - before.Time;
    // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.5 / 2 = 2.5.
    return span > 0 ? before.Value + (after.Value - before.Value) * (time - before.Time) / span : after.Value;
}

// Content may list the keys in any order.
void AnimationCurve::Reflect(FieldVisitor& v) {
    v.Field("Keys", keys);
    Sort();
}

}  // namespace Engine
