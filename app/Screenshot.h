#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine {
class World;
}

// A picture of one frame of a run: once frame N has been drawn, the pixels of the world's render
// backend are written to a PNG file of the drawable's size.
class Screenshot {
public:
    // Frame from 1, the first drawn.
    Screenshot(std::filesystem::path file, std::int64_t frame);

    // After each frame is drawn and before it is shown. Throws std::runtime_error naming the file
    // when it cannot be written, or when the world draws nothing (no render backend).
    void AfterFrame(Engine::World& world);
    // Throws std::runtime_error when the run ended before the frame was drawn.
    void CheckTaken(const Engine::World& world) const;

private:
    std::filesystem::path file;
    std::int64_t frame;
    bool taken = false;
};
