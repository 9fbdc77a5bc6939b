#include "game/generation/LevelPositioner.h"

#include "engine/core/SceneObject.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "game/generation/LevelGenerator.h"

Engine::Vector3 LevelPositioner::Place(const Data& data) {
    const Varidezeroz::Core::DoublePointInterval interval =
        Varidezeroz::Core::DoublePointIntervalComponent::IntervalOf(*data.Entity);
    Engine::Vector3 placedAt = Engine::Vector3::Zero();
    if (data.PreviousGeneratedEntity) {
        Engine::Transform& placed = data.Entity->GetTransform();
        placed.SetPosition(data.PreviousGeneratedEntity->Ending->Position() +
                           (interval.Pivot->Position() - interval.Beginning->Position()));
        placedAt = placed.Position();
    }
    // Recorded last, so a level that cannot be placed leaves the chain as it was.
    data.Generator.lastGeneratedEntity = interval;
    return placedAt;
}
