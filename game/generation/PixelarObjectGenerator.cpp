/*
 * Lays clones of a template on a grid read from an image. Generate first has CutSprite turn a
 * sprite's rectangle into a texture, then walks the pixels, making each clone a child of the
 * generator, handing it to the collector and raising the event with its colour. Clear works from
 * the child list instead.
 */
#include "game/generation/PixelarObjectGenerator.h"

#include "engine/core/NotImplementedError.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Require.h"

#include <cmath>

namespace Varidezeroz::Core {

void PixelarObjectGenerator::CutSprite() {
    const Engine::Sprite& source = *sprite.Get();
    const Engine::Texture2D& atlas = Require(source.Texture(), source, "texture");
    const Engine::Rect& area = source.TextureRect();
    const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
    const std::vector<Engine::Color> block = atlas.GetPixels(x, y, width, height);
    // Replaces the texture cut by an earlier call, which is destroyed here; the texture field is
    // pointed at the new one below.
    cutTexture = std::make_unique<Engine::Texture2D>(width, height, false, true);
    cutTexture->SetName(atlas.GetName() + " (cut)");
    cutTexture->Wrap = Engine::Texture2D::WrapMode::Clamp;
    cutTexture->Filter = Engine::Texture2D::FilterMode::Point;
    cutTexture->SetPixels(block);
    cutTexture->Apply();
    texture = Engine::Ref<Engine::Texture2D>(cutTexture.get());
}

void PixelarObjectGenerator::Generate() {
    // Cutting comes first because it sets the texture required on the next line, replacing one
    // assigned by hand.
    if (sprite) CutSprite();
    const Engine::Texture2D& image = Require(texture, *this, "texture");
    const Engine::SceneObject& original = Require(_template, *this, "template");
    Core::Collector& records = RequiredCollector();
    const std::vector<Engine::Color32>& pixels = image.GetPixels32();
    const int width = image.Width();
    Engine::Transform& self = GetTransform();
    // With the generator at (10, 2, 0) and a spacing of 5, the pixel in column 3 of row 1 gets its
    // clone at (25, 4, 5).
    const Engine::Vector3 origin = self.Position();
    for (int row = 0; row < image.Height(); ++row) {
        for (int column = 0; column < width; ++column) {
            // Pixels are stored row by row: in an image 4 wide, row 2, column 1 is index 9.
            const Engine::Color32 pixel = pixels[static_cast<std::size_t>(row * width + column)];
            // Only fully transparent pixels leave a gap; an alpha of 1 already gets a clone.
            if (pixel.a == 0) continue;
            // The height offset is the generator's own height, so clones stand at twice it.
            const Engine::Vector3 position =
                origin + Engine::Vector3(objectSpacing * static_cast<float>(column), origin.y,
                                         objectSpacing * static_cast<float>(row));
            Engine::Ref<Engine::SceneObject> clone =
                GetWorld().Instantiate(original, position, Engine::Quaternion::Identity(), &self);
            // Collected before the event is raised, so the collector has been given the clone by
            // the time a handler receives it.
            records.Collect(clone);
            onTemplateGenerated.Raise(pixel, clone);
        }
    }
}

Engine::Ref<Engine::SceneObject> PixelarObjectGenerator::Generate(Engine::Ref<Engine::SceneObject>) {
    throw Engine::NotImplementedError("PixelarObjectGenerator generates from its image, not from a template");
}

void PixelarObjectGenerator::ResetPosition() {
    throw Engine::NotImplementedError("PixelarObjectGenerator has no placement chain to reset");
}

void PixelarObjectGenerator::Clear() {
    const std::vector<Engine::Transform*>& children = GetTransform().Children();
    // Going from the last child down keeps the remaining indices valid if Destroy takes a child
    // out of the list at once.
    for (std::size_t i = children.size(); i-- > 0;) GetWorld().Destroy(children[i]->GetSceneObject());
}

void PixelarObjectGenerator::Reflect(Engine::FieldVisitor& visitor) {
    Generator::Reflect(visitor);
    visitor.Field("texture", texture);
    visitor.Field("sprite", sprite);
    visitor.Field("template", _template);
    visitor.Field("objectSpacing", objectSpacing);
    visitor.Field("onTemplateGenerated", onTemplateGenerated);
}

}  // namespace Varidezeroz::Core
