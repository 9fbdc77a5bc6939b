/*
 * Keeps two parallel lists per renderer: the shared assets and, slot by slot, the private copies
 * made from them. Copies appear lazily in InstanceOf, and the readers prefer a copy over its
 * asset. Whatever changes the assets must afterwards drop the copies that no longer match, through
 * DropStaleInstances or by clearing them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/render/Material.h"

#include <string>
#include <utility>

namespace Engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Ref<Material> Renderer::SharedMaterial() const {
    if (assets.empty()) return {};
    if (!instances.empty() && instances[0].Copy) return Ref<Engine::Material>(instances[0].Copy.get());
    return assets[0];
}

// Naming the asset the slot already holds keeps its copy, because the copy's source still matches.
void Renderer::SetSharedMaterial(Ref<Engine::Material> material) {
    if (assets.empty()) assets.emplace_back();
    assets[0] = std::move(material);
    DropStaleInstances();
}

std::vector<Ref<Material>> Renderer::SharedMaterials() const {
    std::vector<Ref<Engine::Material>> drawn = assets;
    // The instance list may be shorter than the asset list, or empty, so both bounds are checked.
    for (std::size_t slot = 0; slot < drawn.size() && slot < instances.size(); ++slot)
        if (instances[slot].Copy) drawn[slot] = Ref<Engine::Material>(instances[slot].Copy.get());
    return drawn;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Engine::Material>> materials) {
    assets = std::move(materials);
    instances.clear();
}

Material& Renderer::Material() { return InstanceOf(0); }

// Throws at the first slot without a material; copies made for earlier slots stay.
std::vector<Ref<Material>> Renderer::Materials() {
    std::vector<Ref<Engine::Material>> result;
    result.reserve(assets.size());
    for (std::size_t slot = 0; slot < assets.size(); ++slot) result.emplace_back(&InstanceOf(slot));
    return result;
}

Material& Renderer::InstanceOf(std::size_t slot) {
    if (slot >= assets.size() || !assets[slot])
        ThrowMissingReference(typeid(Engine::Material),
                              "'" + Describe() + "' has no material in slot " + std::to_string(slot));
    // Growing may move the entries, so the reference below is taken only afterwards. The materials
    // themselves sit behind unique_ptr and keep their addresses.
    if (instances.size() < assets.size()) instances.resize(assets.size());
    Instance& instance = instances[slot];
    if (!instance.Copy) {
        instance.Copy = assets[slot]->Instantiate();
        // Remembered so that DropStaleInstances can tell whether the slot has since been given
        // another asset.
        instance.Source = assets[slot];
    }
    return *instance.Copy;
}

void Renderer::DropStaleInstances() {
    // Shrinking first keeps every index in the loop valid for the assets too.
    if (instances.size() > assets.size()) instances.resize(assets.size());
    for (std::size_t slot = 0; slot < instances.size(); ++slot)
        if (instances[slot].Copy && !(instances[slot].Source == assets[slot])) instances[slot] = {};
}

void Renderer::Reflect(FieldVisitor& v) {
    v.Field("materials", assets);
    DropStaleInstances();  // a loading visitor may have named other assets
}

}  // namespace Engine
