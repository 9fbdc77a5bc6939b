/*
 * Chains level clones end to end. Place moves a clone to the spot PlacedPosition works out from
 * its own interval and the previous one, then hands the clone's interval to the generator as the
 * link for the next level.
 */
#include "game/generation/LevelPositioner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "game/generation/LevelGenerator.h"

Engine::Vector3 LevelPositioner::Place(const Data& data) {
    const Varidezeroz::Core::DoublePointInterval interval =
        Varidezeroz::Core::DoublePointIntervalComponent::IntervalOf(*data.Entity);
    Engine::Vector3 placedAt = Engine::Vector3::Zero();
    if (data.PreviousGeneratedEntity) {
        Engine::Transform& placed = data.Entity->GetTransform();
        placed.SetPosition(PlacedPosition(*data.Entity, data.PreviousGeneratedEntity));
        placedAt = placed.Position();
    }
    // Recorded last, so a level that cannot be placed leaves the chain as it was.
    data.Generator.lastGeneratedEntity = interval;
    return placedAt;
}

Engine::Vector3 LevelPositioner::PlacedPosition(const Engine::SceneObject& entity,
                                                const std::optional<Varidezeroz::Core::DoublePointInterval>& previous) {
    if (!previous) return entity.GetTransform().Position();
    const Varidezeroz::Core::DoublePointInterval interval =
        Varidezeroz::Core::DoublePointIntervalComponent::IntervalOf(entity);
    // Adding the pivot's offset from the beginning point makes the beginning, not the pivot, meet
    // the previous ending. With that ending at x = 50, the pivot at 12 and the beginning at 10,
    // the result is 52.
    return previous->Ending->Position() + (interval.Pivot->Position() - interval.Beginning->Position());
}
