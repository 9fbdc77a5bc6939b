/*
 * Turns a text into a list of lines in one greedy walk, adding up kerned advances until a line
 * feed, the end of the text or the wrap width closes a line. When asked, a second step looks at
 * the two newest lines as a paragraph ends and may move one word down. Width and Height only read
 * the stored lines, so they describe the text of the latest Break.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace Engine {

namespace {

// Rounding must not wrap a text laid out in a box of exactly its own width.
constexpr float WRAP_TOLERANCE = 0.01f;

// As the breaking measures a line: each character kerned against the one after it in the text.
float Measure(const Font& font, std::u32string_view text, std::size_t first, std::size_t end, float pixelSize) {
    float width = 0.0f;
    for (std::size_t at = first; at < end; ++at)
        width += font.Advance(text[at], at + 1 < text.size() ? text[at + 1] : 0, pixelSize);
    return width;
}

}  // namespace

void TextLayout::Break(const Font& font, std::u32string_view text, float pixelSize, float wrapWidth, bool noLoneWord) {
    lines.clear();
    const std::size_t count = text.size();
    if (count == 0) return;
    const bool wraps = wrapWidth > 0.0f;
    std::size_t start = 0;
    bool wrappedAtSpace = false;  // the line before ended at a wrap after a space
    while (start <= count) {
        float width = 0.0f;
        // One past any value a position can take, so lastSpace <= count later tells whether this
        // line has met a space.
        std::size_t lastSpace = count + 1;  // none yet
        float widthBeforeSpace = 0.0f;
        std::size_t at = start;
        for (;; ++at) {
            // At the end of the text start becomes count + 1, which ends the outer loop. After a
            // final line feed it becomes count, so "a\n" gets a second, empty line.
            if (at == count || text[at] == U'\n') {
                lines.push_back({start, at, width});
                if (noLoneWord && wrappedAtSpace) KeepLastWordCompany(font, text, pixelSize, wrapWidth);
                wrappedAtSpace = false;
                start = at + 1;
                break;
            }
            const char32_t next = at + 1 < count ? text[at + 1] : 0;
            const float advance = font.Advance(text[at], next, pixelSize);
            // Since at > start, a line takes at least one character, and a width narrower than a
            // glyph cannot stall the loop. With advances of 10 and a width of 30, "ab cd" reaches
            // 30 after the space; c would make 40, so the line is {0, 2, 20} and the next starts
            // at 3.
            if (wraps && at > start && text[at] != U' ' && width + advance > wrapWidth + WRAP_TOLERANCE) {
                wrappedAtSpace = lastSpace <= count;
                if (wrappedAtSpace) {
                    lines.push_back({start, lastSpace, widthBeforeSpace});
                    start = lastSpace;
                } else {
                    lines.push_back({start, at, width});
                    start = at;
                }
                while (start < count && text[start] == U' ') ++start;
                break;
            }
            // Only the first space of a run counts, so the line and its width stop before the
            // whole run.
            if (text[at] == U' ' && (at == start || text[at - 1] != U' ')) {
                lastSpace = at;
                widthBeforeSpace = width;
            }
            width += advance;
        }
    }
}

void TextLayout::KeepLastWordCompany(const Font& font, std::u32string_view text, float pixelSize, float wrapWidth) {
    Line& last = lines.back();
    Line& before = lines[lines.size() - 2];
    std::size_t lastEnd = last.End;
    while (lastEnd > last.First && text[lastEnd - 1] == U' ') --lastEnd;
    // A space inside the last line means it already holds two words or more.
    if (std::find(text.begin() + last.First, text.begin() + lastEnd, U' ') != text.begin() + lastEnd) return;
    // The line before ends on a word; a line of that one word alone keeps it.
    std::size_t wordStart = before.End;
    while (wordStart > before.First && text[wordStart - 1] != U' ') --wordStart;
    std::size_t beforeEnd = wordStart;
    while (beforeEnd > before.First && text[beforeEnd - 1] == U' ') --beforeEnd;
    if (beforeEnd == before.First) return;
    // Measured from the text, so the spaces dropped at the wrap count again.
    const float joined = Measure(font, text, wordStart, last.End, pixelSize);
    if (joined > wrapWidth + WRAP_TOLERANCE) return;
    before.End = beforeEnd;
    before.Width = Measure(font, text, before.First, beforeEnd, pixelSize);
    last.First = wordStart;
    last.Width = joined;
}

float TextLayout::Width() const {
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.Width);
    return widest;
}

float TextLayout::Height(const Font& font, float pixelSize, float lineSpacing) const {
    // Without this, size() - 1 would wrap around to a huge count.
    if (lines.empty()) return 0.0f;
    return font.Ascent(pixelSize) + font.Descent(pixelSize) +
           static_cast<float>(lines.size() - 1) * font.LineHeight(pixelSize) * lineSpacing;
}

}  // namespace Engine
