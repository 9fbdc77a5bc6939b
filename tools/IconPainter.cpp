// Draws the game's app icon (a target with an arrow in it on the sky's blue) as square PNGs
// for the browser's web manifest, and the coin the win pays out in:
//   icon-painter <folder>          writes icon-192.png and icon-512.png there
//   icon-painter --coin <folder>   writes Coin.png there (128 x 128, transparent around the coin)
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

constexpr Rgba GOLD{0.98f, 0.76f, 0.16f, 1};
constexpr Rgba DEEP_GOLD{0.78f, 0.50f, 0.07f, 1};
constexpr Rgba PALE_GOLD{1.0f, 0.93f, 0.55f, 1};
constexpr Rgba CLEAR{0, 0, 0, 0};

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Inside the five-pointed star of outer radius `outer` centred on the origin.
bool InStar(float x, float y, float outer) {
    const float angle = std::atan2(x, -y);  // 0 at the top point
    const float sector = 2.0f * 3.14159265f / 5.0f;
    const float local = std::fabs(std::remainder(angle, sector)) / (sector * 0.5f);  // 0 at a point, 1 between
    const float edge = outer * (1.0f - 0.62f * local);
    return std::hypot(x, y) < edge;
}

// The coin seen face on, lit from the top left: a darker rim, a domed face, a raised star and a
// highlight, so that it reads as a metal coin on any backdrop.
Rgba CoinSample(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float radius = std::hypot(dx, dy);
    if (radius > 0.47f) return CLEAR;
    // Light from the top left: -1 facing away, 1 facing it.
    const float towardsLight = std::clamp((-dx - dy) / 0.47f, -1.0f, 1.0f);
    if (radius > 0.39f) return Mix(DEEP_GOLD, GOLD, 0.5f + 0.5f * towardsLight);
    if (radius > 0.37f) return Mix(PALE_GOLD, DEEP_GOLD, 0.5f + 0.5f * towardsLight);  // the rim's inner bevel
    Rgba face = Mix(GOLD, PALE_GOLD, std::clamp(0.25f + 0.45f * towardsLight, 0.0f, 1.0f));
    if (InStar(dx, dy + 0.01f, 0.24f))
        face = InStar(dx + 0.012f, dy + 0.022f, 0.24f) ? GOLD : PALE_GOLD;
    else if (InStar(dx - 0.012f, dy - 0.002f, 0.24f))
        face = DEEP_GOLD;  // the star's shadowed edge
    // A soft glint on the upper left of the face.
    const float glint = std::hypot(dx + 0.16f, dy + 0.17f);
    if (glint < 0.09f) face = Mix(face, {1, 1, 1, 1}, 0.7f * (1.0f - glint / 0.09f));
    return face;
}

using Sampler = Rgba (*)(float x, float y);

std::vector<std::uint8_t> Paint(int size, Sampler sample) {
    constexpr int SAMPLES = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Rgba c = sample((px + (sx + 0.5f) / SAMPLES) / size, (py + (sy + 0.5f) / SAMPLES) / size);
                    // Colour weighted by coverage, so that edges over transparency keep their colour.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const float n = SAMPLES * SAMPLES;
            const float covered = sum.a > 0 ? sum.a : 1.0f;
            const float channels[4] = {sum.r / covered, sum.g / covered, sum.b / covered, sum.a / n};
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(py) * size + px) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return rgba;
}

void Write(const std::filesystem::path& file, int size, Sampler sample) {
    if (!stbi_write_png(file.c_str(), size, size, 4, Paint(size, sample).data(), size * 4))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool coin = argc == 3 && std::string(argv[1]) == "--coin";
    if (argc != 2 && !coin) {
        std::fprintf(stderr, "Usage: icon-painter <folder> | icon-painter --coin <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[argc - 1];
        if (coin) {
            Write(folder / "Coin.png", 128, CoinSample);
        } else {
            for (int size : {192, 512}) Write(folder / ("icon-" + std::to_string(size) + ".png"), size, Sample);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "icon-painter: %s\n", error.what());
        return 1;
    }
    return 0;
}
