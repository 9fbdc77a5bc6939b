#pragma once

#include "engine/core/Color32.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>
#include <functional>

// A screenshot read back by rectangles of pixels given from its top-left corner, as a viewer
// shows the picture: regions and tolerances, not golden images.
class ScreenshotRegions {
public:
    explicit ScreenshotRegions(const Engine::Texture2D& screenshot) : image(screenshot) {}

    // Pixels of the rectangle that satisfy the test.
    int Count(int left, int top, int right, int bottom, const std::function<bool(Engine::Color32)>& test) const {
        const int width = image.Width();
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (test(image.GetPixels32()[static_cast<std::size_t>(image.Height() - 1 - y) * width + x])) ++count;
        return count;
    }
    static int Area(int left, int top, int right, int bottom) { return (right - left) * (bottom - top); }
    static bool Near(Engine::Color32 pixel, Engine::Color32 colour, int tolerance) {
        return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
               std::abs(pixel.b - colour.b) <= tolerance;
    }

private:
    const Engine::Texture2D& image;
};
