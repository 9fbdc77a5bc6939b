#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The text of the stored settings file: one JSON object with a section per type,
//   { "ints": { "Level": 3 }, "floats": { "Volume": 0.5 }, "strings": { "Name": "Ann" } }
// with non-finite floats as the strings "NaN", "Infinity" and "-Infinity".
class SettingsJson {
public:
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    struct Parsed {
        ValueMap Values;
        // Why nothing could be read; empty when the text is a JSON object of sections.
        std::string Unreadable;
        // The first few entries that could not be used, and how many there were.
        std::vector<std::string> Unusable;
        std::size_t UnusableCount = 0;

        void AddUnusable(std::string description);
        // "a; b; c; and 4 more".
        std::string DescribeUnusable() const;
    };

    // A text that is not a JSON object of sections cannot be read at all; inside one, each entry
    // that cannot be used is left out on its own, so the others survive.
    static Parsed Parse(const std::string& text);
    // Replaces `text` with the file's text, which reads back bit for bit through Parse. Nothing is
    // allocated while `text` has the capacity, so a store saving often keeps one buffer.
    static void Serialize(const ValueMap& values, std::string& text);
    // Strict: overlong forms, surrogates and code points past U+10FFFF are refused, as the JSON
    // reader refuses them, so a text accepted here always reads back.
    static bool IsUtf8(std::string_view text);
    // Floats compare by bits: -0 differs from 0 and NaN equals NaN.
    static bool SameValue(const Value& a, const Value& b);
};

}  // namespace Engine
