/*
 * Mixes an overlay colour into a base colour by their alphas.
 */
#include "game/skins/ColorExtensions.h"

Engine::Color ColorExtensions::NormalBlend(const Engine::Color& color, const Engine::Color& overlayColor) {
    // Over an opaque colour, an overlay alpha of 0.25 gives the weights 0.75 and 0.25.
    const float under = (1.0f - overlayColor.a) * color.a;
    const float over = overlayColor.a;
    return {color.r * under + overlayColor.r * over, color.g * under + overlayColor.g * over,
            color.b * under + overlayColor.b * over, color.a * under + overlayColor.a * over};
}
