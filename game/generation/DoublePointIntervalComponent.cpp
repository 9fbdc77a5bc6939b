/*
 * Supplies the three points by which a piece is placed, preferring an interval set on the object's
 * component over a search by child names. A set interval is checked first, so an incomplete one
 * fails with the component and entity named.
 */
#include "game/generation/DoublePointIntervalComponent.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace Varidezeroz::Core {

DoublePointInterval DoublePointIntervalComponent::IntervalOf(const Engine::SceneObject& entity) {
    const Engine::Ref<DoublePointIntervalComponent> component = entity.GetComponent<DoublePointIntervalComponent>();
    if (!component) return DoublePointInterval(Engine::Ref<Engine::Transform>(entity.GetTransform()));
    // Placement reads all three points; a gap is named here rather than as a bare transform.
    const DoublePointInterval& interval = component->interval;
    // Reports only the first gap in this order: with Beginning and Ending both unset, the message
    // names Beginning.
    const char* missing = !interval.Pivot       ? "Pivot"
                          : !interval.Beginning ? "Beginning"
                          : !interval.Ending    ? "Ending"
                                                : nullptr;
    if (missing)
        throw Engine::MissingReferenceError("'" + component->Describe() + "': interval." + missing +
                                            " is not set, so '" + entity.Path() + "' cannot be placed");
    // The caller gets a copy of the record, but its references still point to the live transforms.
    return interval;
}

void DoublePointIntervalComponent::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("interval", interval); }

}  // namespace Varidezeroz::Core
