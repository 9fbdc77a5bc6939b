/*
 * Encodes RGBA pixels as PNG in memory with stb_image_write and writes the bytes to a file. Write
 * calls Encode first, so an image that cannot be encoded fails before the file is touched.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "engine/core/OutputFile.h"

#include <stdexcept>

namespace Engine {

namespace {

// The encoder's output callback; context is the string that Encode passes in.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Multiplied as size_t so that large sizes do not overflow int. An image of 2 x 2 needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("A PNG image of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs that many RGBA pixels, not " + std::to_string(rgba.size()) + " bytes");
    std::string bytes;
    // The last argument is the row stride: rows are packed, with no padding. A result of zero
    // means failure.
    if (!stbi_write_png_to_func(&Append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("The PNG encoder failed on an image of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    return bytes;
}

void PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::string bytes = Encode(width, height, rgba);
    try {
        OutputFile out = OutputFile::Create(file);
        out.Write(bytes);
        // Closed inside the try, so that a runtime_error from closing is also reported with the
        // file's name.
        out.Close();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("Cannot write the image " + file.string() + ": " + error.what());
    }
}

}  // namespace Engine
