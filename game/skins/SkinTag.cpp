/*
 * Builds tags from a name and a kind and derives the id by which they are compared and hashed. The
 * constructor runs the name through a UTF-8 to UTF-16 decoder and mixes the units into a 32-bit
 * hash. Reflect goes round that path and takes the id from the visitor, so a loaded tag's id need
 * not match its name.
 */
#include "game/skins/SkinTag.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/StringExtensions.h"

#include <stdexcept>
#include <string>
#include <utility>

// These four share one name and so one id: operator== finds them equal to each other, and only
// Type or Identical tells them apart.
const SkinTag SkinTag::NotSet{NOT_SET_SKIN_TAG_NAME, SkinTagType::Undefined};
const SkinTag SkinTag::NotSetColor{NOT_SET_SKIN_TAG_NAME, SkinTagType::Color};
const SkinTag SkinTag::NotSetGradient{NOT_SET_SKIN_TAG_NAME, SkinTagType::Gradient};
const SkinTag SkinTag::NotSetSprite{NOT_SET_SKIN_TAG_NAME, SkinTagType::Sprite};
const SkinTag SkinTag::Button{"Button", SkinTagType::Undefined};
const SkinTag SkinTag::ButtonText{"ButtonText", SkinTagType::Undefined};
const SkinTag SkinTag::SliderBackground{"SliderBackground", SkinTagType::Undefined};
const SkinTag SkinTag::SliderFill{"SliderFill", SkinTagType::Undefined};
const SkinTag SkinTag::Text{"Text", SkinTagType::Undefined};
const SkinTag SkinTag::SliderRace{"SliderRace", SkinTagType::Undefined};
const SkinTag SkinTag::GradientBackground{"GradientBackground", SkinTagType::Undefined};

namespace {

// Decodes UTF-8 into UTF-16 code units, calling `unit` for each; a malformed byte counts as U+FFFD.
template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        std::uint32_t point = extra == 0   ? lead
                              : extra == 1 ? (lead & 0x1F)
                              : extra == 2 ? (lead & 0x0F)
                                           : (lead & 0x07);
        // The whole sequence must fit in the text before its following bytes are read. On failure
        // only the lead byte is skipped, so each stray continuation byte after it yields its own
        // U+FFFD.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            unit(0xFFFDu);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (point >= 0x10000) {
            // Points above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
            // and 0xDE00.
            point -= 0x10000;
            unit(0xD800u + (point >> 10));
            unit(0xDC00u + (point & 0x3FF));
        } else {
            unit(point);
        }
    }
}

}  // namespace

// The id is computed from the member, not the moved-from parameter; this relies on name being
// declared before id.
SkinTag::SkinTag(std::string tagName, SkinTagType type)
    : name(std::move(tagName)), id(ComputeId(name)), skinTagType(type) {}

// Units go alternately into h1 and h2, starting with h1: "A" makes h1 (5381 * 33) ^ 65 = 177636
// and leaves h2 at 5381. The arithmetic is unsigned so that overflow wraps; the resulting id may
// be negative. Changing any step would break the match with stored ids.
std::int32_t SkinTag::ComputeId(std::string_view text) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    bool first = true;
    ForEachUtf16Unit(text, [&](std::uint32_t unit) {
        std::uint32_t& h = first ? h1 : h2;
        h = (h * 33u) ^ unit;
        first = !first;
    });
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

bool SkinTag::Identical(const SkinTag& other) const {
    return name == other.name && id == other.id && skinTagType == other.skinTagType;
}

std::string SkinTag::ToString() const {
    return name.empty() ? std::string() : Varidezeroz::Assistance::StringExtensions::ToDisplayValue(name);
}

void SkinTag::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    int stored = id;
    visitor.Field("id", stored);
    id = stored;
    // Stored as its number, as every stored skin text has it.
    int type = static_cast<int>(skinTagType);
    visitor.Field("skinTagType", type);
    // Checked before the cast so that no value outside the enum is kept. By then name and id have
    // already been visited, so a throw leaves them changed.
    if (type < 0 || type > static_cast<int>(SkinTagType::Sprite))
        throw std::invalid_argument("skin tag '" + name + "' has kind " + std::to_string(type) + ", not 0 to 3");
    skinTagType = static_cast<SkinTagType>(type);
}
