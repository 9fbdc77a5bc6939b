#pragma once

#include "engine/core/Color.h"

#include <vector>

// Colour helpers of the framework.
class ColorExtensions {
public:
    // color × (1 − overlay alpha) × color alpha + overlay × overlay alpha, on all four channels.
    static Engine::Color NormalBlend(const Engine::Color& color, const Engine::Color& overlayColor);

    // The map's values in its order.
    template <class Map>
    static std::vector<typename Map::mapped_type> ValuesToArray(const Map& dictionary) {
        std::vector<typename Map::mapped_type> values;
        values.reserve(dictionary.size());
        for (const auto& entry : dictionary) values.push_back(entry.second);
        return values;
    }
};
