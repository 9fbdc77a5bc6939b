/*
 * Splits a text into lines by walking it once per line and summing the font's advances. Break
 * fills the line list, and Width and Height then measure that list. Lines hold indices into the
 * text, so they only make sense with the same text that was passed to Break.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace Engine {

namespace {

// Rounding must not wrap a text laid out in a box of exactly its own width.
constexpr float WRAP_TOLERANCE = 0.01f;

}  // namespace

void TextLayout::Break(const Font& font, std::u32string_view text, float pixelSize, float wrapWidth) {
    lines.clear();
    const std::size_t count = text.size();
    if (count == 0) return;
    const bool wraps = wrapWidth > 0.0f;
    std::size_t start = 0;
    // Runs at start == count too, so a text ending in a line feed gets an empty last line.
    while (start <= count) {
        float width = 0.0f;
        std::size_t lastSpace = count + 1;  // none yet
        float widthBeforeSpace = 0.0f;
        std::size_t at = start;
        for (;; ++at) {
            if (at == count || text[at] == U'\n') {
                lines.push_back({start, at, width});
                start = at + 1;
                break;
            }
            const char32_t next = at + 1 < count ? text[at + 1] : 0;
            const float advance = font.Advance(text[at], next, pixelSize);
            // The first character of a line is always accepted, so even a very narrow box makes
            // progress. Spaces never cause a wrap.
            if (wraps && at > start && text[at] != U' ' && width + advance > wrapWidth + WRAP_TOLERANCE) {
                if (lastSpace <= count) {
                    // With 10 pixels per character and a wrap width of 35, "ab cd" overflows at d:
                    // the line is "ab", 20 wide, and the next starts at c.
                    lines.push_back({start, lastSpace, widthBeforeSpace});
                    start = lastSpace;
                } else {
                    lines.push_back({start, at, width});
                    start = at;
                }
                while (start < count && text[start] == U' ') ++start;
                break;
            }
            // Only the first space of a run counts, so the line's width leaves out the whole run.
            if (text[at] == U' ' && (at == start || text[at - 1] != U' ')) {
                lastSpace = at;
                widthBeforeSpace = width;
            }
            width += advance;
        }
    }
}

float TextLayout::Width() const {
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.Width);
    return widest;
}

float TextLayout::Height(const Font& font, float pixelSize, float lineSpacing) const {
    // Without this the unsigned size() - 1 would wrap round to a huge count.
    if (lines.empty()) return 0.0f;
    return font.Ascent(pixelSize) + font.Descent(pixelSize) +
           static_cast<float>(lines.size() - 1) * font.LineHeight(pixelSize) * lineSpacing;
}

}  // namespace Engine
