/*
 * Turns PNG bytes into a bottom-up pixel array and gives bounds-checked access to it. LoadPng
 * reads a file and passes it to DecodePng, which has CheckChunks verify the structure before
 * stb_image decodes anything. Pixel access by coordinates goes through CheckBlock, which also
 * demands that the texture is readable. Failures to load are std::runtime_error, while misuse of
 * the pixel methods raises logic errors.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/RegularFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr std::size_t CHUNK_FRAME = 12;  // length, type and CRC around the data

// The caller guarantees four bytes from at on. The bytes 00 00 01 00 give 256; the cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended where char is signed.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The CRC-32 that PNG chunks carry over their type and data (reflected polynomial 0xEDB88320).
std::uint32_t ChunkCrc(std::string_view typeAndData) {
    // Built once, on the first call. Entry n is what byte n becomes after eight shift steps: 128
    // shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
    static const std::array<std::uint32_t, 256> TABLE = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : typeAndData) crc = TABLE[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

[[noreturn]] void Unreadable(const std::string& problem) {
    throw std::runtime_error("not a readable PNG image: " + problem);
}

// Walks the chunks before any byte reaches the decoder: each lies inside the file and
// passes its CRC, IHDR comes first and gives a size within MAX_PNG_SIDE, IEND closes the
// image. An empty IDAT chunk is valid PNG but makes the decoder copy into a buffer it has
// not made yet (undefined behaviour), so the bytes to decode are returned without such
// chunks when the file has any.
std::optional<std::string> CheckChunks(std::string_view bytes) {
    // For a file shorter than the signature substr returns what there is, which then compares
    // unequal.
    if (bytes.substr(0, PNG_SIGNATURE.size()) != PNG_SIGNATURE)
        Unreadable("the file does not start with the PNG signature");
    std::optional<std::string> kept;
    std::size_t at = PNG_SIGNATURE.size();
    for (bool first = true;; first = false) {
        const std::string where = " at byte " + std::to_string(at);
        // The position never passes the end of the bytes, so this unsigned subtraction cannot
        // wrap.
        if (bytes.size() - at < CHUNK_FRAME)
            Unreadable("the file ends before its IEND chunk," + where + " (truncated)");
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // Checked before the type is quoted in a message, so those messages hold letters only.
        for (const char letter : type)
            if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
                Unreadable("the chunk" + where + " has no valid type");
        const std::string named = "the chunk '" + std::string(type) + "'" + where;
        // Compares the length with what remains instead of adding it to the position. The frame
        // size was checked above, so the right side cannot wrap either.
        if (length > bytes.size() - at - CHUNK_FRAME) Unreadable(named + " ends past the end of the file (truncated)");
        // The layout is length at +0, type at +4, data at +8 and CRC after the data. The CRC
        // covers type and data, hence 4 + length bytes.
        if (ChunkCrc(bytes.substr(at + 4, 4 + length)) != BigEndian(bytes, at + 8 + length))
            Unreadable(named + " fails its CRC check (damaged)");
        if (first) {
            if (type != "IHDR" || length != 13) Unreadable("the image does not start with its IHDR header");
            // The IHDR data starts with the width and the height, four bytes each.
            const std::uint32_t width = BigEndian(bytes, at + 8), height = BigEndian(bytes, at + 12);
            if (width == 0 || height == 0) Unreadable("the image has no pixels");
            if (width > static_cast<std::uint32_t>(Texture2D::MAX_PNG_SIDE) ||
                height > static_cast<std::uint32_t>(Texture2D::MAX_PNG_SIDE))
                throw std::runtime_error("the PNG image is " + std::to_string(width) + " x " + std::to_string(height) +
                                         " pixels; a texture may be at most " +
                                         std::to_string(Texture2D::MAX_PNG_SIDE) + " x " +
                                         std::to_string(Texture2D::MAX_PNG_SIDE));
        }
        // An IHDR chunk at byte 8 with 13 bytes of data puts the next chunk at 8 + 12 + 13 = 33.
        const std::size_t next = at + CHUNK_FRAME + length;
        // The first empty IDAT starts the copy with everything before it; from then on other
        // chunks are appended and empty ones skipped. With an empty IDAT at byte 33, the copy
        // begins as the first 33 bytes and continues from byte 45. A file without such chunks is
        // never copied.
        if (type == "IDAT" && length == 0) {
            if (!kept) kept.emplace(bytes.substr(0, at));
        } else if (kept) {
            kept->append(bytes.substr(at, next - at));
        }
        // The walk ends here, so bytes after IEND are not examined. The IEND chunk has already
        // been appended if a copy exists.
        if (type == "IEND") return kept;
        at = next;
    }
}

}  // namespace

Texture2D::Texture2D(int pixelWidth, int pixelHeight, bool withMipChain, bool isLinear)
    : width(pixelWidth), height(pixelHeight), mipChain(withMipChain), linear(isLinear) {
    // Must come before the resize, where a negative side would convert to a huge unsigned size.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        throw std::invalid_argument("A texture needs a positive size, not " + std::to_string(pixelWidth) + " x " +
                                    std::to_string(pixelHeight));
    // Widened before multiplying, so the product is not computed in int.
    pixels.resize(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
}

std::unique_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
    try {
        return DecodePng(RegularFile::Read(file, MAX_PNG_BYTES), file.stem().string());
    } catch (const std::runtime_error& error) {
        // Puts the path in front of the message, since DecodePng knows only the bytes and a name.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

// Throws std::runtime_error for bytes that are too many, malformed or undecodable; the texture is
// created only after decoding has succeeded.
std::unique_ptr<Texture2D> Texture2D::DecodePng(std::string_view bytes, std::string name) {
    if (bytes.size() > MAX_PNG_BYTES)
        throw std::runtime_error("the image holds more than the " + std::to_string(MAX_PNG_BYTES >> 20) +
                                 " MiB a PNG file may hold");
    const std::optional<std::string> withoutEmptyData = CheckChunks(bytes);
    // A view into either the caller's bytes or the filtered copy, so withoutEmptyData has to live
    // until decoding is done.
    const std::string_view decodable = withoutEmptyData ? std::string_view(*withoutEmptyData) : bytes;
    int decodedWidth = 0, decodedHeight = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used further. The deleter frees the decoder's buffer on every way out, exceptions
    // included.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(decodable.data()), static_cast<int>(decodable.size()),
                              &decodedWidth, &decodedHeight, &channels, 4),
        stbi_image_free);
    if (!decoded) Unreadable(stbi_failure_reason());
    auto texture = std::make_unique<Texture2D>(decodedWidth, decodedHeight);
    texture->SetName(std::move(name));
    // PNG rows run top to bottom; ours start at the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(decodedWidth) * 4;
    // With a height of 4, our row 0 is copied from decoded row 3 and our row 3 from decoded row 0.
    // Copying whole rows relies on Color32 being four bytes in RGBA order.
    for (int row = 0; row < decodedHeight; ++row)
        std::memcpy(&texture->pixels[texture->Index(0, row)],
                    decoded.get() + static_cast<std::size_t>(decodedHeight - 1 - row) * rowBytes, rowBytes);
    texture->Apply();
    return texture;
}

void Texture2D::CheckReadable() const {
    if (!readable) throw std::logic_error("The texture '" + name + "' is not readable");
}

// Blocks of zero width or height pass, even at the far edge; GetPixels then returns an empty list
// and SetPixels expects one.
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

// The count must match exactly, because the size of the texture stays as it is and the given list
// replaces the old one whole.
void Texture2D::SetPixels32(std::vector<Color32> values) {
    CheckReadable();
    if (values.size() != pixels.size())
        throw std::invalid_argument("The texture '" + name + "' has " + std::to_string(pixels.size()) +
                                    " pixels, not " + std::to_string(values.size()));
    pixels = std::move(values);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width, height); }

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width, height, colors); }

// Colours come out row by row from the lowest y, left to right, the order in which SetPixels takes
// them.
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
    // Both checks precede the first write, so a rejected call leaves the pixels unchanged.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        throw std::invalid_argument("A block of " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                                    " needs as many colours, not " + std::to_string(colors.size()));
    // Runs through the colours in step with the block: for a 2 x 2 block at (3, 5), colours 0 and
    // 1 go to y 5, and colour 2 goes to (3, 6).
    std::size_t next = 0;
    for (int row = y; row < y + blockHeight; ++row)
        for (int column = x; column < x + blockWidth; ++column) pixels[Index(column, row)] = colors[next++];
}

}  // namespace Engine
