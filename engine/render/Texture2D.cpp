#include "engine/render/Texture2D.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace Engine {

Texture2D::Texture2D(int width, int height, bool mipChain, bool linear)
    : width(width), height(height), mipChain(mipChain), linear(linear) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("A texture needs a positive size, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

std::unique_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot open " + file.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    // The buffer is small enough for an int, or stb could not address it either.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error(file.string() + " is too large for an image");
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) throw std::runtime_error(file.string() + " is not a readable PNG image: " + stbi_failure_reason());
    auto texture = std::make_unique<Texture2D>(width, height);
    texture->SetName(file.stem().string());
    // PNG rows run top to bottom; ours start at the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&texture->pixels[texture->Index(0, row)],
                    decoded + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    stbi_image_free(decoded);
    texture->Apply();
    return texture;
}

void Texture2D::CheckReadable() const {
    if (!readable) throw std::logic_error("The texture '" + name + "' is not readable");
}

void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
    CheckReadable();
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width || y + blockHeight > height)
        throw std::out_of_range("The block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                                ") lies outside the texture '" + name + "' of " + std::to_string(width) + " x " +
                                std::to_string(height));
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckBlock(x, y, 1, 1);
    return Color(pixels[Index(x, y)]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckBlock(x, y, 1, 1);
    pixels[Index(x, y)] = color;
}

const std::vector<Color32>& Texture2D::GetPixels32() const {
    CheckReadable();
    return pixels;
}

void Texture2D::SetPixels32(std::vector<Color32> values) {
    CheckReadable();
    if (values.size() != pixels.size())
        throw std::invalid_argument("The texture '" + name + "' has " + std::to_string(pixels.size()) +
                                    " pixels, not " + std::to_string(values.size()));
    pixels = std::move(values);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width, height); }

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width, height, colors); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    CheckBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> block;
    block.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = y; row < y + blockHeight; ++row)
        for (int column = x; column < x + blockWidth; ++column) block.emplace_back(pixels[Index(column, row)]);
    return block;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    CheckBlock(x, y, blockWidth, blockHeight);
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        throw std::invalid_argument("A block of " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                                    " needs as many colours, not " + std::to_string(colors.size()));
    std::size_t next = 0;
    for (int row = y; row < y + blockHeight; ++row)
        for (int column = x; column < x + blockWidth; ++column) pixels[Index(column, row)] = colors[next++];
}

}  // namespace Engine
