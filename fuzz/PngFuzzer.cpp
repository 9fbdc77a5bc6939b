// Each input is a PNG file, decoded through Texture2D. The decoder may refuse it with
// std::runtime_error; a decoded texture must hold exactly its width times height pixels.
#include "ScratchFolder.h"

#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch("png");
    const std::filesystem::path file = scratch.Path() / "Input.png";
    ScratchFolder::Write(file, data, size);
    std::unique_ptr<Engine::Texture2D> texture;
    try {
        texture = Engine::Texture2D::LoadPng(file);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto& pixels = texture->GetPixels32();
    if (pixels.size() != static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height())) {
        std::fprintf(stderr, "a %d x %d texture holds %zu pixels\n", texture->Width(), texture->Height(),
                     pixels.size());
        std::abort();
    }
    return 0;
}
