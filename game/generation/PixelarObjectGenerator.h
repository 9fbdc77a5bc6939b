#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/generation/Collector.h"
#include "game/generation/Generator.h"
#include "game/generation/IGenerator.h"
#include "game/generation/PixelarObjectGeneratorPositioner.h"
#include "game/generation/StrangeEvent.h"

#include <memory>

namespace Varidezeroz::Core {

// Turns an image into objects: one clone of the template per visible pixel, on a flat
// grid (columns along X, rows along Z), each reported with its pixel colour.
class PixelarObjectGenerator : public Generator<PixelarObjectGenerator, Collector, PixelarObjectGeneratorPositioner,
                                                Engine::Ref<Engine::Transform>, Engine::Ref<Engine::SceneObject>>,
                               public IGenerator {
public:
    Engine::Ref<Engine::Texture2D> texture;
    Engine::Ref<Engine::Sprite> sprite;
    Engine::Ref<Engine::SceneObject> _template;
    float objectSpacing = 5;
    StrangeEvent onTemplateGenerated;

    // Builds the grid; with a sprite set, its rectangle is cut out first and becomes the texture.
    void Generate() override;
    // Not supported: the grid comes from the image, not from a template handed in.
    Engine::Ref<Engine::SceneObject> Generate(Engine::Ref<Engine::SceneObject> entity) override;
    void ResetPosition() override;
    // Removes every child of the generator (not through the collector).
    void Clear() override;
    using Generator::Clear;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void CutSprite();

    std::unique_ptr<Engine::Texture2D> cutTexture;  // owns the texture cut from the sprite
};

}  // namespace Varidezeroz::Core
