#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

// One runner's mark on the race track of the progress strip.
class RaceIndicatorBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> MarkImage;
    Engine::Ref<Engine::RectTransform> MarkRect;

    void SetColor(Engine::Color color);
    // The mark's anchored position on the track.
    void SetPosition(Engine::Vector2 position);
    void SetColorAndPosition(Engine::Color color, Engine::Vector2 position);

    void Reflect(Engine::FieldVisitor& v) override;
};
