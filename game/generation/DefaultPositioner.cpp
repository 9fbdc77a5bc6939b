#include "game/generation/DefaultPositioner.h"

#include "engine/core/SceneObject.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DoublePointIntervalComponent.h"

namespace Varidezeroz::Core {

Engine::Vector3 DefaultPositioner::Place(const Data& data) {
    DefaultGenerator& generator = data.Generator;
    Engine::Transform& placed = data.Entity->GetTransform();
    const DoublePointInterval interval = DoublePointIntervalComponent::IntervalOf(*data.Entity);

    Engine::Vector3 anchor = generator.GetTransform().Position();
    if (data.PreviousGeneratedEntity) {
        DoublePointInterval previous = *data.PreviousGeneratedEntity;
        // The previous piece is gone: the end-point marker stands where its ending was.
        if (!previous.Pivot) previous = DoublePointInterval(generator.EndPoint());
        anchor = previous.Ending->Position();
    }
    placed.SetPosition(anchor + (interval.Pivot->Position() - interval.Beginning->Position()));
    // Recorded last, so a piece that cannot be placed leaves the chain as it was.
    generator.lastGeneratedEntity = interval;
    return placed.Position();
}

}  // namespace Varidezeroz::Core
