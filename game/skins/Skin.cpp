/*
 * Keeps a skin's tagged colours, gradients and sprites, and fills, looks up and blends them.
 * Initialize and UpdateSkin both build the lists through Rebuild, which follows the tag manager's
 * order; LerpInto relies on that order when it pairs two skins by index instead of searching.
 * Single lookups go through FindEntry, a linear search, and answer with a fallback rather than
 * failing. FillWhenEmpty needs a current world and a skins manager with a tag manager, so a skin
 * made without them stays empty until one of the two builders is called.
 */
#include "game/skins/Skin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsTagManager.h"

#include <algorithm>
#include <array>

namespace {

// Times of the keys of a blended gradient.
constexpr std::array<float, 6> LERP_KEY_TIMES{0.0f, 2.0f / 6.0f, 3.0f / 6.0f, 4.0f / 6.0f, 5.0f / 6.0f, 1.0f};

// The pointer leads into the list itself, so it holds only until the list is resized or replaced.
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, const SkinTag& tag) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.SkinTag == tag; });
    return found == entries.end() ? nullptr : &*found;
}

template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const SkinTag& tag) {
    // as_const picks the overload above; without it this one would call itself forever. The cast
    // is legal because the list came in non-const.
    return const_cast<Entry*>(FindEntry(std::as_const(entries), tag));
}

Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
    // Extrapolates when t lies outside 0..1, so LerpInto clamps first. Channels of 0.2 and 0.6 at
    // t = 0.25 give 0.2 + 0.4 * 0.25 = 0.3.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// New entries for the tags at positions 1.. of a container: the existing entry of the same id when
// `keep` has one, else the default.
template <class Entry, class Default>
std::vector<Entry> Rebuild(const SkinsTagsContainer& container, const std::vector<Entry>* keep, Default makeDefault) {
    const std::vector<SkinTag>& tags = container.View();
    std::vector<Entry> entries;
    entries.reserve(tags.size());
    // The tag at position i lands at entry i - 1: four tags give three entries, and a container of
    // one tag or none gives an empty list.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        const Entry* existing = keep ? FindEntry(*keep, tags[i]) : nullptr;
        // The default is made anew for each missing tag, so new gradient entries do not share one
        // gradient object. A kept gradient entry copies the pointer, not the gradient.
        entries.push_back(existing ? *existing : Entry(tags[i], makeDefault()));
    }
    return entries;
}

const Engine::Gradient& GradientOrDefault(const SkinGradient& entry) {
    return entry.Gradient ? *entry.Gradient : *Skin::DefaultGradient();
}

}  // namespace

std::unique_ptr<Skin> Skin::Create() {
    auto skin = std::make_unique<Skin>();
    skin->FillWhenEmpty();
    return skin;
}

void Skin::FillWhenEmpty() {
    // The colour list alone decides: a skin that was loaded with colours is left untouched, its
    // gradients and sprites included.
    if (!Colors.empty() || !Engine::World::HasCurrent()) return;
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance();
    if (!manager || !manager->SkinsTagManager()) return;
    Initialize(*manager->SkinsTagManager());
}

Engine::Color Skin::GetColor(const SkinTag& tag) const {
    const SkinColor* entry = FindEntry(Colors, tag);
    return entry ? entry->Color : Engine::Color(0, 0, 0, 0);
}

void Skin::SetColor(const SkinTag& tag, Engine::Color color) {
    // The whole entry is assigned, so the caller's tag, equal to the stored one, is stored with
    // the colour.
    if (SkinColor* entry = FindEntry(Colors, tag)) *entry = SkinColor(tag, color);
}

const std::shared_ptr<Engine::Gradient>& Skin::DefaultGradient() {
    // Made at the first call and kept to the end of the program. Every fallback hands out this one
    // object, so changing its keys would show in all skins at once.
    static const std::shared_ptr<Engine::Gradient> gradient = std::make_shared<Engine::Gradient>();
    return gradient;
}

const std::shared_ptr<Engine::Gradient>& Skin::GetGradient(const SkinTag& tag) const {
    const SkinGradient* entry = FindEntry(Gradients, tag);
    // Both arms are existing pointers, so no temporary is made. The reference may lead into this
    // skin's list: copy the pointer to hold it beyond a change of the list.
    return entry && entry->Gradient ? entry->Gradient : DefaultGradient();
}

void Skin::SetGradient(const SkinTag& tag, std::shared_ptr<Engine::Gradient> gradient) {
    // A null gradient is accepted and stored; GetGradient then answers with the default for that
    // tag.
    if (SkinGradient* entry = FindEntry(Gradients, tag)) *entry = SkinGradient(tag, std::move(gradient));
}

std::vector<std::shared_ptr<Engine::Gradient>> Skin::GetGradients(const SkinTag& tag) const {
    std::vector<std::shared_ptr<Engine::Gradient>> found;
    // Unlike GetGradient, this passes on null gradients as they are and gives an empty list for an
    // unknown tag.
    for (const SkinGradient& entry : Gradients)
        if (entry.SkinTag == tag) found.push_back(entry.Gradient);
    return found;
}

Engine::Ref<Engine::Sprite> Skin::GetSprite(const SkinTag& tag) const {
    const SkinSprite* entry = FindEntry(Sprites, tag);
    return entry ? entry->Sprite : Engine::Ref<Engine::Sprite>();
}

void Skin::SetSprite(const SkinTag& tag, Engine::Ref<Engine::Sprite> sprite) {
    if (SkinSprite* entry = FindEntry(Sprites, tag)) *entry = SkinSprite(tag, std::move(sprite));
}

std::vector<Engine::Ref<Engine::Sprite>> Skin::GetSprites(const SkinTag& tag) const {
    std::vector<Engine::Ref<Engine::Sprite>> found;
    for (const SkinSprite& entry : Sprites)
        if (entry.SkinTag == tag) found.push_back(entry.Sprite);
    return found;
}

std::unique_ptr<Skin> Skin::Lerp(const Skin& left, const Skin& right, float t) {
    // Create may already have filled the lists with default entries; LerpInto then overwrites them
    // in place.
    std::unique_ptr<Skin> blend = Create();
    LerpInto(left, right, t, *blend);
    return blend;
}

void Skin::LerpInto(const Skin& left, const Skin& right, float t, Skin& blend) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The shorter list sets the count: five colours against three blend three. The target only
    // ever grows, and its entries past the count are not touched.
    const std::size_t colors = std::min(left.Colors.size(), right.Colors.size());
    if (blend.Colors.size() < colors) blend.Colors.resize(colors);
    for (std::size_t i = 0; i < colors; ++i) {
        // The tag comes from the left skin and is not compared with the right one's, so both skins
        // must list their tags in the same order.
        blend.Colors[i].SkinTag = left.Colors[i].SkinTag;
        blend.Colors[i].Color = LerpColor(left.Colors[i].Color, right.Colors[i].Color, t);
    }
    const std::size_t gradients = std::min(left.Gradients.size(), right.Gradients.size());
    if (blend.Gradients.size() < gradients) blend.Gradients.resize(gradients);
    for (std::size_t i = 0; i < gradients; ++i) {
        const Engine::Gradient& from = GradientOrDefault(left.Gradients[i]);
        const Engine::Gradient& to = GradientOrDefault(right.Gradients[i]);
        std::array<Engine::GradientColorKey, LERP_KEY_TIMES.size()> keys;
        // The two gradients may have different numbers of keys at different times, so both are
        // sampled at fixed times instead of pairing their keys. If one is black and the other
        // white at 0.5, t = 0.25 gives a key of grey 0.25 there. All samples are taken before the
        // target gradient is written.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            Engine::Color color = LerpColor(from.Evaluate(LERP_KEY_TIMES[k]), to.Evaluate(LERP_KEY_TIMES[k]), t);
            color.a = 1.0f;
            keys[k] = {color, LERP_KEY_TIMES[k]};
        }
        constexpr std::array<Engine::GradientAlphaKey, 2> OPAQUE_KEYS{{{1.0f, 0.0f}, {1.0f, 1.0f}}};
        SkinGradient& entry = blend.Gradients[i];
        entry.SkinTag = left.Gradients[i].SkinTag;
        // A gradient held elsewhere too is replaced, never changed under its other holders.
        if (!entry.Gradient || entry.Gradient.use_count() != 1) entry.Gradient = std::make_shared<Engine::Gradient>();
        entry.Gradient->AssignKeys(keys, OPAQUE_KEYS);
        entry.Gradient->SetBlendMode(Engine::Gradient::Mode::Blend);
    }
}

void Skin::Initialize(const SkinsTagManager& tagManager) {
    Colors = Rebuild<SkinColor>(tagManager.ColorSkinTagsContainer(), nullptr, [] { return Engine::Color::White(); });
    Gradients = Rebuild<SkinGradient>(tagManager.GradientSkinTagsContainer(), nullptr,
                                      [] { return std::make_shared<Engine::Gradient>(); });
    Sprites = Rebuild<SkinSprite>(tagManager.SpriteSkinTagsContainer(), nullptr,
                                  [] { return Engine::Ref<Engine::Sprite>(); });
}

void Skin::UpdateSkin(const SkinsTagManager& tagManager) {
    // All three lists are built before any is replaced: Rebuild reads the present entries, and an
    // exception on the way leaves the skin as it was. Values of tags the manager no longer has are
    // dropped.
    auto colors =
        Rebuild<SkinColor>(tagManager.ColorSkinTagsContainer(), &Colors, [] { return Engine::Color::White(); });
    auto gradients = Rebuild<SkinGradient>(tagManager.GradientSkinTagsContainer(), &Gradients,
                                           [] { return std::make_shared<Engine::Gradient>(); });
    auto sprites = Rebuild<SkinSprite>(tagManager.SpriteSkinTagsContainer(), &Sprites,
                                       [] { return Engine::Ref<Engine::Sprite>(); });
    Colors = std::move(colors);
    Gradients = std::move(gradients);
    Sprites = std::move(sprites);
}

void Skin::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Colors", Colors);
    visitor.Field("Gradients", Gradients);
    visitor.Field("Sprites", Sprites);
}
