#include "engine/render/Gradient.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// Colour without alpha, so that a colour key's alpha cannot reach the result.
struct ColorChannels {
    float r, g, b;
};

ColorChannels ValueOf(const GradientColorKey& key) { return {key.Color.r, key.Color.g, key.Color.b}; }
float ValueOf(const GradientAlphaKey& key) { return key.Alpha; }

ColorChannels Blend(ColorChannels a, ColorChannels b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t), Mathf::LerpUnclamped(a.b, b.b, t)};
}
float Blend(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }

// Keys are sorted by time and not empty; time is within 0..1.
template <class Key>
auto Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode) {
    const auto next =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.Time < t; });
    if (next == keys.end()) return ValueOf(keys.back());
    // An exact hit, the span before the first key, and fixed mode all take the next key.
    if (next == keys.begin() || next->Time == time || mode == Gradient::Mode::Fixed) return ValueOf(*next);
    const Key& previous = *(next - 1);
    return Blend(ValueOf(previous), ValueOf(*next), (time - previous.Time) / (next->Time - previous.Time));
}

// Stable, in place and without the buffer a stable sort takes from the heap: gradients have few
// keys, usually in order already.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        for (std::size_t j = i; j > 0 && keys[j].Time < keys[j - 1].Time; --j) std::swap(keys[j], keys[j - 1]);
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> newColorKeys, std::vector<GradientAlphaKey> newAlphaKeys, Mode newMode)
    : colorKeys(std::move(newColorKeys)), alphaKeys(std::move(newAlphaKeys)), mode(newMode) {
    SortKeys();
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    // Sample reads the last key, so an empty list has to be caught before the call.
    const ColorChannels rgb = colorKeys.empty() ? ColorChannels{1.0f, 1.0f, 1.0f} : Sample(colorKeys, t, mode);
    const float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, t, mode);
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void Gradient::SetKeys(std::vector<GradientColorKey> newColorKeys, std::vector<GradientAlphaKey> newAlphaKeys) {
    colorKeys = std::move(newColorKeys);
    alphaKeys = std::move(newAlphaKeys);
    SortKeys();
}

void Gradient::AssignKeys(std::span<const GradientColorKey> newColorKeys,
                          std::span<const GradientAlphaKey> newAlphaKeys) {
    colorKeys.assign(newColorKeys.begin(), newColorKeys.end());
    alphaKeys.assign(newAlphaKeys.begin(), newAlphaKeys.end());
    SortKeys();
}

void Gradient::SortKeys() {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

void Gradient::Reflect(FieldVisitor& v) {
    v.Field("ColorKeys", colorKeys);
    v.Field("AlphaKeys", alphaKeys);
    v.Enum("Mode", mode, {{"Blend", static_cast<int>(Mode::Blend)}, {"Fixed", static_cast<int>(Mode::Fixed)}});
    SortKeys();  // a loading visitor may have read them in any order
}

}  // namespace Engine
