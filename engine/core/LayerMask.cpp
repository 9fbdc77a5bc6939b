/*
 * Translates between layer names and numbers through the current world's project settings, so the
 * same name can give another result once a different world is current.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) { return World::Current().Project().LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return World::Current().Project().LayerName(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const ProjectSettings& project = World::Current().Project();
    std::uint32_t bits = 0;
    // Layers 1 and 3 give 2 | 8 = 10; a repeated name changes nothing. The shift is unsigned so
    // that layer 31 can be set.
    for (std::string_view name : names)
        if (const int layer = project.LayerIndex(name); layer >= 0) bits |= std::uint32_t{1} << layer;
    return LayerMask(static_cast<std::int32_t>(bits));
}

}  // namespace Engine
