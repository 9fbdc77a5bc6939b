#pragma once

#include "engine/core/Ref.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/IPositioner.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Varidezeroz::Core {

class DefaultGenerator;

// What DefaultPositioner::Place works on (DefaultPositioner::Data).
struct DefaultPositionerData {
    DefaultGenerator& Generator;
    // The clone to place.
    Engine::Ref<Engine::SceneObject> Entity;
    // The interval of the piece before, or none for the first piece of a chain.
    std::optional<DoublePointInterval> PreviousGeneratedEntity;
};

// Lays pieces end to end: the new piece's beginning point lands on the previous
// piece's ending point, or on the generator for the first piece of a chain. A class
// of its own rather than nested in DefaultGenerator, since the generator's base
// class names it.
class DefaultPositioner : public IPositioner<DefaultPositionerData, DefaultGenerator> {
public:
    using Data = DefaultPositionerData;

    // Also makes the new piece's interval the generator's last one.
    Engine::Vector3 Place(const Data& data) override;
    void Initialize(DefaultGenerator&) override {}
};

}  // namespace Varidezeroz::Core
