// Draws the game's app icon (a target with an arrow in it on the sky's blue) as square PNGs
// for the browser's web manifest:
//   icon-painter <folder>   writes icon-192.png and icon-512.png there
// The drawing is in units of the icon's side, so every size is the same picture; each pixel
// averages 4 x 4 samples for smooth edges. The output is the same on every run.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba SKY{0.23f, 0.56f, 0.85f, 1};
constexpr Rgba WHITE{0.97f, 0.97f, 0.95f, 1};
constexpr Rgba RED{0.89f, 0.20f, 0.18f, 1};
constexpr Rgba WOOD{0.55f, 0.33f, 0.16f, 1};
constexpr Rgba FEATHER{0.98f, 0.62f, 0.16f, 1};

// Distance from the point to the segment from a to b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The colour at a point of the unit square, (0, 0) at the top left.
Rgba Sample(float x, float y) {
    // The arrow: a shaft from the target's centre to the top right, feathers at its end.
    const float shaft = SegmentDistance(x, y, 0.5f, 0.5f, 0.84f, 0.16f);
    if (shaft < 0.022f) return WOOD;
    const float along = (x - 0.5f + (0.5f - y)) / std::sqrt(2.0f);              // from the centre, along the arrow
    const float across = std::fabs((x - 0.5f) - (0.5f - y)) / std::sqrt(2.0f);  // from the shaft
    if (along > 0.36f && along < 0.47f && across < 0.07f - (along - 0.36f) * 0.3f) return FEATHER;
    // The target: rings of red and white.
    const float radius = std::hypot(x - 0.5f, y - 0.5f);
    if (radius < 0.40f) {
        const int ring = static_cast<int>(radius / 0.08f);
        return ring % 2 == 0 ? RED : WHITE;
    }
    return SKY;
}

std::vector<std::uint8_t> Paint(int size) {
    constexpr int SAMPLES = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Rgba c = Sample((px + (sx + 0.5f) / SAMPLES) / size, (py + (sy + 0.5f) / SAMPLES) / size);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            const float n = SAMPLES * SAMPLES;
            const float channels[4] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(py) * size + px) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: icon-painter <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        for (int size : {192, 512}) {
            const std::filesystem::path file = folder / ("icon-" + std::to_string(size) + ".png");
            if (!stbi_write_png(file.c_str(), size, size, 4, Paint(size).data(), size * 4))
                throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "icon-painter: %s\n", error.what());
        return 1;
    }
    return 0;
}
