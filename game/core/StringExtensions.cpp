/*
 * Formats, splits, cleans and compares UTF-8 text for display and for names. The case and word
 * functions walk the text through ForEachCodePoint, which relies on Decode, and write changed
 * characters back with Encode; bytes that do not decode are copied through untouched. Both Replace
 * overloads share JoinPieces and differ only in how they recognise a separator. Character removal,
 * trimming and name comparison work on single bytes and ASCII rules instead.
 */
#include "game/core/StringExtensions.h"

#include "engine/core/Color32.h"

#include <locale.h>
#include <wctype.h>

#include <cstdio>
#include <stdexcept>

namespace Varidezeroz::Assistance {

namespace {

// When Valid is false, Length is 1 and Value holds the raw byte, so a caller must check Valid
// before treating Value as a character.
struct CodePoint {
    char32_t Value;
    std::size_t Length;
    bool Valid;
};

// Needs at to be inside the text. Every failure reports a length of 1, so a walk over the text
// always advances and picks up again at the next byte.
CodePoint Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    // The range starts at C2 because C0 and C1 could only begin overlong forms of ASCII; this is
    // why the overlong test below covers just three and four bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > text.size()) return {lead, 1, false};
    // Keeps the payload bits of the lead byte. For C3 A9 the length is 2, the mask is 1F and the
    // value starts as 3; the second byte adds 29, giving E9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    // Surrogates and values past 10FFFF have no valid UTF-8 form, even when their bytes are well
    // shaped.
    const bool outside = value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    if (overlong || outside) return {lead, 1, false};
    return {value, length, true};
}

void Encode(char32_t value, std::string& out) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

// Unicode case rules that do not change with the user's locale settings; plain ASCII
// rules if the system lacks the UTF-8 character tables.
locale_t UnicodeRules() {
    // Created once on first use and kept for the life of the process. A null result is kept as
    // well, and sends each helper below to its ASCII branch.
    static const locale_t rules = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return rules;
}

char32_t AsciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

char32_t ToUpper(char32_t c) {
    if (const locale_t rules = UnicodeRules()) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), rules));
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}

char32_t ToLower(char32_t c) {
    if (const locale_t rules = UnicodeRules()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), rules));
    return AsciiLower(c);
}

bool IsUpper(char32_t c) {
    if (const locale_t rules = UnicodeRules()) return iswupper_l(static_cast<wint_t>(c), rules) != 0;
    return c >= U'A' && c <= U'Z';
}

bool IsLetterOrDigit(char32_t c) {
    if (const locale_t rules = UnicodeRules()) return iswalnum_l(static_cast<wint_t>(c), rules) != 0;
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool IsWhiteSpace(char32_t c) {
    if (const locale_t rules = UnicodeRules()) return iswspace_l(static_cast<wint_t>(c), rules) != 0;
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

// Accepts the straight and the curly apostrophe, so that typeset text keeps its words whole.
bool IsApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// Calls visit(codePoint, rawBytes) for each code point; invalid bytes come one at a time.
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = Decode(text, at);
        visit(point, text.substr(at, point.Length));
        at += point.Length;
    }
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCodePoint(text, [&](const CodePoint&, std::string_view) { ++count; });
    return count;
}

// Splits at each place where separatorLength(value, at) is non-zero and joins the non-empty pieces.
template <class SeparatorLength>
std::string JoinPieces(std::string_view value, std::string_view newValue, SeparatorLength&& separatorLength) {
    std::string result;
    bool hasPiece = false;
    std::size_t pieceStart = 0;
    // Skipping empty pieces keeps newValue from appearing at the ends or twice in a row: "a,,b,"
    // split at commas and joined with "-" gives "a-b".
    auto addPiece = [&](std::size_t end) {
        if (end == pieceStart) return;
        if (hasPiece) result += newValue;
        result += value.substr(pieceStart, end - pieceStart);
        hasPiece = true;
    };
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t length = separatorLength(value, at);
        if (length == 0) {
            ++at;
            continue;
        }
        addPiece(at);
        at += length;
        pieceStart = at;
    }
    addPiece(value.size());
    return result;
}

std::string WithoutCharacters(std::string_view value, std::string_view removed) {
    std::string result;
    result.reserve(value.size());
    for (const char c : value)
        if (removed.find(c) == std::string_view::npos) result += c;
    return result;
}

}  // namespace

std::string StringExtensions::SetColor(std::string_view value, Engine::Color color) {
    const Engine::Color32 bytes = color;
    // Eight hex digits, two per channel, plus the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return SetColor(value, hex);
}

std::string StringExtensions::SetColor(std::string_view value, std::string_view color) {
    std::string result = "<color=";
    result += color;
    result += '>';
    result += value;
    result += "</color>";
    return result;
}

std::string StringExtensions::Replace(std::string_view value, const std::vector<std::string>& separators,
                                      std::string_view newValue) {
    // The first listed separator that matches wins, not the longest: with "a" before "ab", the
    // text "xaby" splits into "x" and "by". Empty separators are skipped because their length of 0
    // would end the search before later ones were tried.
    return JoinPieces(value, newValue, [&](std::string_view text, std::size_t at) -> std::size_t {
        for (const std::string& separator : separators)
            if (!separator.empty() && text.substr(at).starts_with(separator)) return separator.size();
        return 0;
    });
}

std::string StringExtensions::Replace(std::string_view value, const std::vector<char>& separators,
                                      std::string_view newValue) {
    return JoinPieces(value, newValue, [&](std::string_view text, std::size_t at) -> std::size_t {
        for (const char separator : separators)
            if (text[at] == separator) return 1;
        return 0;
    });
}

std::string StringExtensions::ToValidFileName(std::string_view value) {
    return WithoutCharacters(value, INVALID_FILE_NAME_CHARACTERS);
}

std::string StringExtensions::ToValidClassName(std::string_view value) {
    std::string removed(INVALID_FILE_NAME_CHARACTERS);
    // Adds brackets, braces, parentheses and the space to the characters removed from file names.
    // Nothing is put in their place, so "My Class (2)" loses its spaces and parentheses and closes
    // up.
    removed += "[] {}()";
    return WithoutCharacters(value, removed);
}

std::string StringExtensions::ToTitleCase(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    bool inWord = false;
    ForEachCodePoint(value, [&](const CodePoint& point, std::string_view raw) {
        // An apostrophe continues a word but cannot start one, so "don't" becomes "Don't". Digits
        // count as word characters, so "3D" becomes "3d".
        const bool continuesWord =
            point.Valid && (IsLetterOrDigit(point.Value) || (inWord && IsApostrophe(point.Value)));
        if (!continuesWord) {
            result += raw;
            inWord = false;
            return;
        }
        // Encoded anew instead of patched in place, because a change of case can change the number
        // of bytes.
        Encode(inWord ? ToLower(point.Value) : ToUpper(point.Value), result);
        inWord = true;
    });
    return result;
}

std::string StringExtensions::ToTitleCaseUnmodified(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    // Starts true so that the first character is raised too. Only white space begins a new word
    // and the rest keeps its case: "hello-world fOO" becomes "Hello-world FOO".
    bool afterWhiteSpace = true;
    ForEachCodePoint(value, [&](const CodePoint& point, std::string_view raw) {
        const bool whiteSpace = point.Valid && IsWhiteSpace(point.Value);
        if (afterWhiteSpace && point.Valid && !whiteSpace)
            Encode(ToUpper(point.Value), result);
        else
            result += raw;
        afterWhiteSpace = whiteSpace;
    });
    return result;
}

std::string StringExtensions::ToDisplayValue(std::string_view value) {
    std::string result;
    result.reserve(value.size() + value.size() / 2);
    ForEachCodePoint(value, [&](const CodePoint& point, std::string_view raw) {
        // Puts a space before each capital unless it comes first or already follows a space:
        // "MaxHealth" becomes "Max Health", and "HUDScale" becomes "H U D Scale".
        if (!result.empty() && result.back() != ' ' && point.Valid && IsUpper(point.Value)) result += ' ';
        result += raw;
    });
    return result;
}

std::string StringExtensions::ToTaggedDisplayValue(std::string_view value, std::string_view tag, int stripLengthEnd) {
    std::string_view shown = value;
    // Strips only when the value ends with the tag; otherwise it is shown whole. A count larger
    // than the text stops at empty, and a negative one strips nothing.
    if (value.ends_with(tag)) {
        for (int stripped = 0; stripped < stripLengthEnd && !shown.empty(); ++stripped) {
            // Steps back over continuation bytes, so that each round removes a whole character and
            // not part of one.
            std::size_t end = shown.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
            shown = shown.substr(0, end);
        }
    }
    std::string result = "[";
    result += tag;
    result += "] ";
    result += ToDisplayValue(shown);
    return result;
}

std::string StringExtensions::ToTaggedDisplayValue(std::string_view value, std::string_view tag) {
    // Counts code points because the stripping does too. "FireballSpell" with the tag "Spell"
    // loses five and gives "[Spell] Fireball".
    return ToTaggedDisplayValue(value, tag, static_cast<int>(CodePointCount(tag)));
}

std::string_view StringExtensions::TrimWhiteSpace(std::string_view value) {
    constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
    const std::size_t first = value.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    // The result is a view into the caller's text and must not outlive it. The backward search
    // cannot fail here, since a non-blank character was already found.
    return value.substr(first, value.find_last_not_of(WHITE_SPACE) - first + 1);
}

bool StringExtensions::NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    // The early length test also holds when case is ignored, because ASCII folding never changes
    // the byte count. Letters outside ASCII must match exactly.
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

void StringExtensions::ThrowUnknownEnumName(std::string_view value) {
    // Copies the name into the message, so the exception does not depend on the caller's text.
    throw std::invalid_argument("\"" + std::string(value) + "\" names no value of the enumeration");
}

}  // namespace Varidezeroz::Assistance
