#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

// Breaks a text into lines for a font at a pixel size: at line feeds, and where a line
// would grow wider than the wrap width, after the last space (or, in a word wider than the
// line, before the character that does not fit). The spaces at a wrap belong to no line.
// Asked to leave no lone word, a paragraph whose wrapping would end it on a line of one word
// takes the word before down to that line, where it fits there.
// Keeps its buffer, so breaking again allocates nothing once it has held as many lines.
class TextLayout {
public:
    struct Line {
        std::size_t First;  // the first character
        std::size_t End;    // one past the last
        float Width;        // pixels
    };

    // wrapWidth <= 0: lines end only at line feeds. An empty text has no line.
    void Break(const Font& font, std::u32string_view text, float pixelSize, float wrapWidth, bool noLoneWord = false);
    const std::vector<Line>& Lines() const { return lines; }
    // The widest line.
    float Width() const;
    // From the top of the first line to the bottom of the last, lines `lineSpacing` line
    // heights apart.
    float Height(const Font& font, float pixelSize, float lineSpacing) const;

private:
    // The last two lines are one paragraph, wrapped after a space between them.
    void KeepLastWordCompany(const Font& font, std::u32string_view text, float pixelSize, float wrapWidth);

    std::vector<Line> lines;
};

}  // namespace Engine
