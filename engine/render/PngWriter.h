#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Writes RGBA8 pixels, the top row first (as IRenderBackend::ReadPixels gives them), as PNG.
class PngWriter {
public:
    // The bytes of a PNG file. Throws std::invalid_argument when the pixels do not fill the size.
    static std::string Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    // Throws std::runtime_error naming the file and the reason when it cannot be written, at once
    // when something other than a regular file is in its place (a FIFO is not waited on).
    static void Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace Engine
