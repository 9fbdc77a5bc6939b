#pragma once

#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

class Texture2D;

// A TrueType font whose glyphs are baked on first use, per whole pixel size, into one
// alpha-only atlas texture (white pixels whose alpha is coverage). Sizes are em sizes in
// pixels; vertical metrics are positive distances from the baseline.
//
// The atlas starts small and doubles when full; at its largest size it starts over.
// Either way the glyphs move, AtlasGeneration() counts up, and glyphs taken before are
// out of date (their texture coordinates no longer hold). Growing makes a new texture and
// frees the old one: Atlas() is the current one.
class Font {
public:
    // The UI's font (Debian package fonts-dejavu-core).
    static constexpr const char* DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int INITIAL_ATLAS_SIZE = 256;
    static constexpr int MAX_ATLAS_SIZE = 2048;
    // Larger sizes are baked at this size and drawn stretched.
    static constexpr int MAX_BAKED_PIXEL_SIZE = 256;

    struct Glyph {
        // The quad around the pen point on the baseline, in pixels, y up; empty for blanks.
        Vector2 Min;
        Vector2 Max;
        Vector2 UvMin;
        Vector2 UvMax;
        bool Empty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    };

    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    // Baseline to baseline.
    float LineHeight(float pixelSize) const;
    // How far the pen moves over the character, kerning towards the next one included
    // (none when `next` is 0).
    float Advance(char32_t character, char32_t next, float pixelSize) const;

    // The glyph at a whole pixel size, baked into the atlas when it is new there.
    Glyph GetGlyph(char32_t character, int pixelSize);
    // The glyphs in the atlas, blanks included: what baking has cost so far.
    std::size_t GlyphCount() const;
    const Texture2D& Atlas() const;
    std::uint64_t AtlasGeneration() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
