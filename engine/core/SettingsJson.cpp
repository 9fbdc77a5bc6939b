#include "engine/core/SettingsJson.h"

#include "engine/core/FloatBits.h"
#include "engine/core/JsonErrorText.h"

#include <climits>
#include <cmath>
#include <cstdint>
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

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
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

}  // namespace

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

std::string SettingsJson::Serialize(const ValueMap& values) {
    Json root = {{INTS, Json::object()}, {FLOATS, Json::object()}, {STRINGS, Json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            root[INTS][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            if (std::isnan(*real)) {
                root[FLOATS][key] = NAN_TEXT;
            } else if (std::isinf(*real)) {
                root[FLOATS][key] = *real > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
            } else {
                // Through double: every float is exact as a double, so the text reads back bit for bit.
                root[FLOATS][key] = static_cast<double>(*real);
            }
        } else {
            root[STRINGS][key] = std::get<std::string>(value);
        }
    }
    return root.dump(2) + "\n";
}

bool SettingsJson::IsUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool SettingsJson::SameValue(const Value& a, const Value& b) {
    if (const float* x = std::get_if<float>(&a)) {
        const float* y = std::get_if<float>(&b);
        return y != nullptr && FloatBits(*x) == FloatBits(*y);
    }
    return a == b;
}

}  // namespace Engine
