#pragma once

#include "engine/core/Color.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Varidezeroz::Assistance {

// Text helpers for display and generated names. Text is UTF-8; casing and the upper-case
// test work on whole code points, bytes that are not UTF-8 pass through untouched.
class StringExtensions {
public:
    // What the target platform forbids in file names: NUL and "/".
    static constexpr std::string_view INVALID_FILE_NAME_CHARACTERS{"\0/", 2};

    // "<color=RRGGBBAA>value</color>" for rich text.
    static std::string SetColor(std::string_view value, Engine::Color color);
    static std::string SetColor(std::string_view value, std::string_view color);

    // Splits at every separator, drops empty pieces and joins the rest with newValue, so a run
    // of separators becomes one newValue and separators at either end vanish. Where several
    // separators match at one place the first listed wins; empty separators are ignored.
    static std::string Replace(std::string_view value, const std::vector<std::string>& separators,
                               std::string_view newValue);
    static std::string Replace(std::string_view value, const std::vector<char>& separators, std::string_view newValue);

    static std::string ToValidFileName(std::string_view value);
    // Also drops brackets, braces, parentheses and spaces: "My Class (1)" -> "MyClass1".
    static std::string ToValidClassName(std::string_view value);

    // First letter of each word upper-case, the rest lower-case ("hELLO wORLD" -> "Hello World").
    // Words are runs of letters and digits (apostrophes inside a word keep it going).
    static std::string ToTitleCase(std::string_view value);
    // Upper-cases the first character and each one after white space; nothing is lowered.
    static std::string ToTitleCaseUnmodified(std::string_view value);

    // "GradientBackground" -> "Gradient Background"; "HUD" -> "H U D".
    static std::string ToDisplayValue(std::string_view value);
    // "[tag] " + display value; a value ending with tag first loses its last stripLengthEnd
    // characters (negative strips nothing, more than the length strips everything).
    static std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag, int stripLengthEnd);
    // Cuts a trailing tag exactly: ("PlayerBehaviour", "Behaviour") -> "[Behaviour] Player".
    static std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag);

    // Parses an enumeration name (ToEnum<Fruit>("Apple", FRUIT_NAMES, false)) through the caller's table of (value, name) entries;
    // surrounding white space is ignored, ignoreCase compares ASCII letters without case.
    // Throws std::invalid_argument when no name matches.
    template <class TEnum>
    static TEnum ToEnum(std::string_view value, std::span<const std::pair<TEnum, std::string_view>> names,
                        bool ignoreCase) {
        if (const auto* entry = FindEnumEntry(value, names, ignoreCase)) return entry->first;
        ThrowUnknownEnumName(value);
    }
    // The same, with defaultValue when no name matches.
    template <class TEnum>
    static TEnum ToEnum(std::string_view value,
                        std::type_identity_t<std::span<const std::pair<TEnum, std::string_view>>> names,
                        TEnum defaultValue, bool ignoreCase) {
        const auto* entry = FindEnumEntry(value, names, ignoreCase);
        return entry ? entry->first : defaultValue;
    }

private:
    template <class TEnum>
    static const std::pair<TEnum, std::string_view>* FindEnumEntry(
        std::string_view value, std::span<const std::pair<TEnum, std::string_view>> names, bool ignoreCase) {
        const std::string_view name = TrimWhiteSpace(value);
        for (const auto& entry : names)
            if (NamesEqual(name, entry.second, ignoreCase)) return &entry;
        return nullptr;
    }

    static std::string_view TrimWhiteSpace(std::string_view value);
    static bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase);
    [[noreturn]] static void ThrowUnknownEnumName(std::string_view value);
};

}  // namespace Varidezeroz::Assistance
