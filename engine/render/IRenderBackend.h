#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

struct FrameStats;
struct RenderFrame;

// Draws frames the render system built. A backend owns its device resources; the frame
// it is given, and every texture the frame names, stay valid only during the call.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // Draws the frame into the frame's viewport and reports what it drew.
    virtual void Draw(const RenderFrame& frame, FrameStats& stats) = 0;
    // The pixels of the latest drawn frame, RGBA8, the top row first (as image files
    // store them); width and height in pixels.
    virtual void ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
};

}  // namespace Engine
