#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Material;

// Base of everything that draws with materials: mesh, sprite, trail and particle
// renderers. The enabled switch hides it. Each material slot names a shared asset;
// Material() gives the renderer a copy of its own, so that colouring one renderer
// leaves every other user of the asset alone.
//
// In content: "materials": ["materials/Wood.json", "materials/Metal.json"].
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // What slot 0 draws with: the renderer's instance once Material() made one,
    // otherwise the asset; none without slots.
    Ref<Engine::Material> SharedMaterial() const;
    // Puts the asset in slot 0 (adding the slot) and drops that slot's instance.
    void SetSharedMaterial(Ref<Engine::Material> material);
    // What every slot draws with, as SharedMaterial() does for slot 0.
    std::vector<Ref<Engine::Material>> SharedMaterials() const;
    // Replaces all slots and drops every instance.
    void SetSharedMaterials(std::vector<Ref<Engine::Material>> materials);

    // The renderer's own copy of slot 0's asset, made on first access and returned by
    // every later access until the slot's asset is replaced. The asset itself is never
    // changed through it. Throws MissingReferenceError when slot 0 has no material.
    Engine::Material& Material();
    // Instances of every slot, made as Material() makes slot 0's.
    std::vector<Ref<Engine::Material>> Materials();
    std::size_t MaterialCount() const { return assets.size(); }

    void Reflect(FieldVisitor& v) override;

protected:
    Renderer();

private:
    Engine::Material& InstanceOf(std::size_t slot);
    // Drops instances whose slot now names another asset.
    void DropStaleInstances();

    std::vector<Ref<Engine::Material>> assets;
    // Per slot: the instance and the asset it was copied from.
    struct Instance {
        std::unique_ptr<Engine::Material> Copy;
        Ref<Engine::Material> Source;
    };
    std::vector<Instance> instances;
};

}  // namespace Engine
