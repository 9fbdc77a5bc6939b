#pragma once

#include "engine/core/Ref.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/IPositioner.h"

#include <optional>

namespace Engine {
class SceneObject;
}

class LevelGenerator;

// What LevelPositioner::Place works on (LevelPositioner::Data).
struct LevelPositionerData {
    LevelGenerator& Generator;
    // The clone to place.
    Engine::Ref<Engine::SceneObject> Entity;
    // The interval of the level object before, or none for the first one.
    std::optional<Varidezeroz::Core::DoublePointInterval> PreviousGeneratedEntity;
};

// Places each level object so that its beginning point lands on the previous level
// object's ending point; the first stays where its template stood. A class of its own
// rather than nested in LevelGenerator, since the generator's base class names it.
class LevelPositioner : public Varidezeroz::Core::IPositioner<LevelPositionerData, LevelGenerator> {
public:
    using Data = LevelPositionerData;

    // Also makes the new level's interval the generator's last one. Returns the zero
    // vector for the first level object.
    Engine::Vector3 Place(const Data& data) override;
    // Where an object (a level object or its template) stands once placed after `previous`:
    // its beginning point on the previous ending point; where it stands when there is none.
    static Engine::Vector3 PlacedPosition(const Engine::SceneObject& entity,
                                          const std::optional<Varidezeroz::Core::DoublePointInterval>& previous);
    void Initialize(LevelGenerator&) override {}
};
