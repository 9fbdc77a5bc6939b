/*
 * Holds the project's layer names, tags and the table of which layers collide, starting from the
 * built-in names with every pair colliding. Built-in layers come from a constant table and cannot
 * be renamed, while names given to other layers must be unique unless empty. Queries answer bad
 * layer numbers with a neutral value, but setters throw.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// Entries without an initializer are null, which is why readers of this table test the pointer
// before the text.
constexpr const char* BUILT_IN_LAYERS[ProjectSettings::LAYER_COUNT] = {"Default", "TransparentFX", "Ignore Raycast",
                                                                       "",        "Water",         "UI"};
constexpr const char* UNTAGGED = "Untagged";

}  // namespace

ProjectSettings::ProjectSettings() : tags{UNTAGGED} {
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        layers[layer] = BUILT_IN_LAYERS[layer] ? BUILT_IN_LAYERS[layer] : "";
    collisionMatrix.fill(~std::uint32_t{0});
}

const char* ProjectSettings::BuiltInLayerName(int layer) {
    return IsBuiltInLayer(layer) ? BUILT_IN_LAYERS[layer] : nullptr;
}

bool ProjectSettings::IsBuiltInLayer(int layer) {
    return layer >= 0 && layer < LAYER_COUNT && BUILT_IN_LAYERS[layer] && *BUILT_IN_LAYERS[layer];
}

const std::string& ProjectSettings::LayerName(int layer) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < LAYER_COUNT ? layers[layer] : none;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty text, so without this test an empty name would find the first of
    // them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        if (layers[layer] == name) return layer;
    return -1;
}

void ProjectSettings::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw std::out_of_range("Layer " + std::to_string(layer) + " does not exist");
    if (IsBuiltInLayer(layer)) throw std::invalid_argument("Layer " + std::to_string(layer) + " is built in");
    // Giving a layer the name it already has is allowed.
    if (!name.empty() && LayerIndex(name) >= 0 && LayerIndex(name) != layer)
        throw std::invalid_argument("Another layer is already named '" + name + "'");
    layers[layer] = std::move(name);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::AddTag(std::string tag) {
    if (tag.empty()) throw std::invalid_argument("A tag needs a name");
    if (!HasTag(tag)) tags.push_back(std::move(tag));
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return false;
    return (collisionMatrix[a] & (std::uint32_t{1} << b)) != 0;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) throw std::out_of_range("Layers are numbered 0 to 31");
    // The table is kept symmetric by writing both rows: for layers 8 and 9, bit 9 of row 8 and bit
    // 8 of row 9. LayersCollide and CollisionMask read one row only and rely on this.
    const std::uint32_t bitA = std::uint32_t{1} << a, bitB = std::uint32_t{1} << b;
    if (collide) {
        collisionMatrix[a] |= bitB;
        collisionMatrix[b] |= bitA;
    } else {
        collisionMatrix[a] &= ~bitB;
        collisionMatrix[b] &= ~bitA;
    }
}

std::int32_t ProjectSettings::CollisionMask(int layer) const {
    if (layer < 0 || layer >= LAYER_COUNT) return 0;
    // A layer that collides with all 32 has every bit set, which reads as -1 when signed.
    return static_cast<std::int32_t>(collisionMatrix[layer]);
}

}  // namespace Engine
