#pragma once

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An RGBA8 image with readable pixels. Row 0 is the bottom row; pixels run left to
// right within a row. Edits stay on the CPU until Apply().
class Texture2D final : public Object {
public:
    enum class FilterMode { Point, Bilinear, Trilinear };
    enum class WrapMode { Repeat, Clamp, Mirror, MirrorOnce };

    // Transparent black pixels.
    Texture2D(int width, int height, bool mipChain = true, bool linear = false);

    // Pixels per side of a PNG texture: the game's images are far smaller, and the
    // largest would take gigabytes once decoded (a 16384 x 16384 image takes 1 GiB).
    static constexpr int MAX_PNG_SIDE = 4096;
    // The most bytes a PNG file may hold.
    static constexpr std::size_t MAX_PNG_BYTES = std::size_t{64} << 20;

    // Decodes a PNG file, flipped so that row 0 is the bottom row. Throws
    // std::runtime_error naming the file when it cannot be read.
    static std::unique_ptr<Texture2D> LoadPng(const std::filesystem::path& file);
    // The same for PNG bytes in memory; the texture is called `name`. Throws
    // std::runtime_error stating the problem. The chunk structure is checked before
    // the decoder sees a byte, and images above MAX_PNG_SIDE are refused from their header.
    static std::unique_ptr<Texture2D> DecodePng(std::string_view bytes, std::string name);

    const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }

    int Width() const { return width; }
    int Height() const { return height; }
    bool MipChain() const { return mipChain; }
    // Pixel values are linear rather than sRGB-encoded.
    bool Linear() const { return linear; }
    // Pixels of an unreadable texture live on the GPU only: reads and writes throw.
    bool IsReadable() const { return readable; }
    void SetReadable(bool value) { readable = value; }

    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Repeat;

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    const std::vector<Color32>& GetPixels32() const;
    // Exactly Width() x Height() pixels, row 0 first.
    void SetPixels32(std::vector<Color32> pixels);
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);
    // A block of pixels, its row 0 first; the block must lie inside the texture.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);

    // Marks the pixel edits for upload; renderers compare revisions.
    void Apply() { ++revision; }
    std::uint64_t Revision() const { return revision; }

private:
    void CheckReadable() const;
    void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

    std::string name;
    int width;
    int height;
    bool mipChain;
    bool linear;
    bool readable = true;
    std::vector<Color32> pixels;
    std::uint64_t revision = 0;
};

}  // namespace Engine
