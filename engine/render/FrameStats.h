#pragma once

namespace Engine {

// What the backend drew in the latest rendered frame.
struct FrameStats {
    int DrawCalls = 0;
    int Triangles = 0;
    // Mesh instances drawn, whether instanced or one by one.
    int Instances = 0;
};

}  // namespace Engine
