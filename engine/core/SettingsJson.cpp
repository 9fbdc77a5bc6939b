/*
 * Converts settings between JSON text and a map of typed values. Parse reads the text into a JSON
 * tree, turns the entries of the known sections into variants and notes what it had to leave out;
 * a text that fails as a whole yields a reason and no values. Serialize goes the other way without
 * a tree, appending straight into the caller's buffer. The section name carries the type in the
 * text, so ValueFromJson picks the type by section and SectionOf the section by type, and the two
 * must stay in step.
 */
#include "engine/core/SettingsJson.h"

#include "engine/core/FloatBits.h"
#include "engine/core/JsonErrorText.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Json = nlohmann::json;
using Value = SettingsJson::Value;

// A file with many bad entries is described by its first few and a count.
constexpr std::size_t LISTED_PROBLEMS = 3;
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";
constexpr const char* NAN_TEXT = "NaN";
constexpr const char* INFINITY_TEXT = "Infinity";
constexpr const char* NEGATIVE_INFINITY_TEXT = "-Infinity";

// Takes integers as well as fractions, so 3 under floats reads as 3.0f. A string counts when it
// spells one of the three non-finite names exactly.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Checked while still a double, because narrowing a value outside float's range is
        // undefined. 1e39 is refused here, while a tiny 1e-60 passes and becomes 0.
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == NAN_TEXT) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == INFINITY_TEXT) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == NEGATIVE_INFINITY_TEXT) {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& value) {
    // The library's is_number_integer is also true for unsigned numbers, so this test has to come
    // first. Read as signed, 18446744073709551615 would turn into -1 and pass the range check
    // below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(number))
                                                             : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    return std::nullopt;
}

// Parse has already turned away unknown section names, so whatever is neither ints nor floats is
// treated as strings.
std::optional<Value> ValueFromJson(std::string_view section, const Json& value) {
    if (section == INTS) {
        const std::optional<int> number = IntFromJson(value);
        return number ? std::optional<Value>(*number) : std::nullopt;
    }
    if (section == FLOATS) {
        const std::optional<float> number = FloatFromJson(value);
        return number ? std::optional<Value>(*number) : std::nullopt;
    }
    return value.is_string() ? std::optional<Value>(value.get<std::string>()) : std::nullopt;
}

const char* KindOf(std::string_view section) {
    return section == INTS ? "a 32-bit integer" : section == FLOATS ? "a float" : "a string";
}

// Returns one of the three constants themselves, which lets Serialize compare sections by address.
const char* SectionOf(const Value& value) {
    return std::holds_alternative<int>(value) ? INTS : std::holds_alternative<float>(value) ? FLOATS : STRINGS;
}

// Escaped as the JSON library escapes: the short forms where JSON has them, \u00xx for the other
// control characters, every other byte as it is (the text is valid UTF-8).
void AppendQuoted(std::string& text, std::string_view raw) {
    text += '"';
    for (const char c : raw) {
        switch (c) {
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            case '\b': text += "\\b"; break;
            case '\f': text += "\\f"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            default:
                // Plain char may be signed, where the lead byte 0xC3 is -61 and would pass for a
                // control character; the cast keeps multi-byte characters out of this branch.
                if (static_cast<unsigned char>(c) < 0x20) {
                    fmt::format_to(std::back_inserter(text), "\\u{:04x}", static_cast<unsigned char>(c));
                } else {
                    text += c;
                }
        }
    }
    text += '"';
}

void AppendValue(std::string& text, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        fmt::format_to(std::back_inserter(text), "{}", *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // JSON has no literals for these, so they go out as the strings FloatFromJson recognises.
        if (std::isnan(*real)) {
            AppendQuoted(text, NAN_TEXT);
        } else if (std::isinf(*real)) {
            AppendQuoted(text, *real > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT);
        } else {
            // Through double: every float is exact as a double, so the text reads back bit for bit.
            // The library's own shortest form keeps the digits files always had.
            std::array<char, 64> digits{};
            // to_chars adds no terminating null, so the length comes from the returned pointer.
            // 0.5f gives 0.5, but 0.1f gives 0.10000000149011612, since the widened value is what
            // gets printed.
            char* end =
                nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(*real));
            text.append(digits.data(), end);
        }
    } else {
        AppendQuoted(text, std::get<std::string>(value));
    }
}

}  // namespace

// Counting goes on after the list is full: seven problems leave three descriptions and a count of
// 7.
void SettingsJson::Parsed::AddUnusable(std::string description) {
    if (Unusable.size() < LISTED_PROBLEMS) {
        Unusable.push_back(std::move(description));
    }
    ++UnusableCount;
}

std::string SettingsJson::Parsed::DescribeUnusable() const {
    std::string text;
    for (const std::string& description : Unusable) {
        text += (text.empty() ? "" : "; ") + description;
    }
    if (UnusableCount > Unusable.size()) {
        text += fmt::format("; and {} more", UnusableCount - Unusable.size());
    }
    return text;
}

SettingsJson::Parsed SettingsJson::Parse(const std::string& text) {
    Parsed parsed;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        parsed.Unreadable = "it is not valid JSON (" + JsonErrorText::Of(error, text) + ")";
        return parsed;
    } catch (const Json::out_of_range& error) {
        // The parser stops at a number beyond a double ("1e400"), so nothing after it can be read.
        parsed.Unreadable = "it holds a number no setting can take (" + JsonErrorText::Of(error, text) + ")";
        return parsed;
    }
    if (!root.is_object()) {
        parsed.Unreadable = "the top level is not a JSON object";
        return parsed;
    }
    // Holds clashing keys until all sections are read. Erasing one at once would let a copy in a
    // third section slip in as if it were unique. Being a set, it also reports such a key once.
    std::set<std::string, std::less<>> inSeveralSections;
    for (const auto& [section, entries] : root.items()) {
        if (section != INTS && section != FLOATS && section != STRINGS) {
            parsed.AddUnusable(fmt::format("unknown section \"{}\"", section));
            continue;
        }
        if (!entries.is_object()) {
            parsed.AddUnusable(fmt::format("\"{}\" is not a JSON object", section));
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            // Only usable values can clash. With A as 1 under ints and as 5 under strings, the
            // second is reported as not a string and A keeps 1.
            std::optional<Value> setting = ValueFromJson(section, value);
            if (!setting) {
                parsed.AddUnusable(fmt::format("\"{}\".\"{}\" is not {}", section, key, KindOf(section)));
            } else if (!parsed.Values.emplace(key, std::move(*setting)).second) {
                inSeveralSections.insert(key);
            }
        }
    }
    // Neither value can be told to be the right one.
    for (const std::string& key : inSeveralSections) {
        parsed.Values.erase(key);
        parsed.AddUnusable(fmt::format("key \"{}\" appears in more than one section", key));
    }
    return parsed;
}

void SettingsJson::Serialize(const ValueMap& values, std::string& text) {
    // Written the way the JSON library dumps with an indent of 2: sections and keys in byte
    // order, an empty section as {}, so files stay byte for byte what earlier versions wrote.
    text.clear();
    text += "{\n";
    // In byte order of the names; each section then takes its own pass over the map, which already
    // yields its keys sorted.
    const char* const sections[] = {FLOATS, INTS, STRINGS};
    for (const char* section : sections) {
        if (section != sections[0]) text += ",\n";
        text += "  ";
        AppendQuoted(text, section);
        text += ": {";
        bool empty = true;
        for (const auto& [key, value] : values) {
            // Compares addresses, not characters, which works because both sides come from the
            // same three constants.
            if (SectionOf(value) != section) continue;
            text += empty ? "\n    " : ",\n    ";
            empty = false;
            AppendQuoted(text, key);
            text += ": ";
            AppendValue(text, value);
        }
        text += empty ? "}" : "\n  }";
    }
    text += "\n}\n";
}

bool SettingsJson::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The range of the second byte narrows for the leads that could start an overlong form
        // (E0, F0), a surrogate (ED) or a code point past U+10FFFF (F4).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes (80 to BF) land here, as do C0, C1 and F5 to FF, which
            // cannot begin a valid character.
            return false;
        }
        // Must precede the loop, which would otherwise read past the end of a text that stops
        // inside a character, such as a lone E2.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // The narrowed bounds apply to the second byte alone. ED A0 80 would spell the
            // surrogate U+D800, but high is 9F after ED, so A0 is refused; ED 9F BF passes as
            // U+D7FF.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

bool SettingsJson::SameValue(const Value& a, const Value& b) {
    // Two floats never reach the plain comparison at the end, where NaN would differ from itself.
    // For the rest, the variant comparison is false when the types differ, so int 1 and float 1
    // are not the same value.
    if (const float* x = std::get_if<float>(&a)) {
        const float* y = std::get_if<float>(&b);
        return y != nullptr && FloatBits(*x) == FloatBits(*y);
    }
    return a == b;
}

}  // namespace Engine
