#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Project-wide settings: layer and tag names, the physics layer collision matrix,
// the fixed step, gravity, UI and window sizes. Read from content by ProjectSettingsFile.
class ProjectSettings {
public:
    static constexpr int LAYER_COUNT = 32;
    // Ray casts skip this layer whatever the mask.
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    // Built-in layers and the "Untagged" tag only; every layer pair collides.
    ProjectSettings();

    // The name of a built-in layer, or null for a user layer.
    static const char* BuiltInLayerName(int layer);
    static bool IsBuiltInLayer(int layer);

    // "" for an unnamed or out-of-range layer.
    const std::string& LayerName(int layer) const;
    // -1 for a name no layer has.
    int LayerIndex(std::string_view name) const;
    // Names a user layer (not one of the built-in ones); an empty name clears it.
    void SetLayerName(int layer, std::string name);

    const std::vector<std::string>& Tags() const { return tags; }
    bool HasTag(std::string_view tag) const;
    void AddTag(std::string tag);

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Layers whose colliders touch colliders of `layer`.
    std::int32_t CollisionMask(int layer) const;

    float FixedDeltaTime = 0.02f;
    Vector3 Gravity{0.0f, -9.81f, 0.0f};
    Vector2 UiReferenceResolution{1080.0f, 1920.0f};
    int WindowWidth = 540;
    int WindowHeight = 960;

private:
    std::array<std::string, LAYER_COUNT> layers;
    std::vector<std::string> tags;
    std::array<std::uint32_t, LAYER_COUNT> collisionMatrix;
};

}  // namespace Engine
