/*
 * Trims the collector on the same scene object from the oldest end until its list fits the limit.
 * The loop ends because the collector drops an entry from its live list at once, even though the
 * entity itself goes later.
 */
#include "game/generation/CountBasedCollectorModifier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/core/Require.h"

#include <algorithm>
#include <cstddef>

namespace Varidezeroz::Core {

void CountBasedCollectorModifier::Awake() { _collector = GetComponent<Collector>(); }

void CountBasedCollectorModifier::Update() {
    // With a limit of 30 and 33 entities held, three are removed in this one frame.
    Collector& collector = Require(_collector, *this, "_collector (the collector on its scene object)");
    // A negative maximum counts as 0: the list cannot get shorter than empty.
    const std::size_t maximum = static_cast<std::size_t>(std::max(_maxCount, 0));
    while (collector.Collection().size() > maximum) collector.ClearFirst();
}

void CountBasedCollectorModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_maxCount", _maxCount); }

}  // namespace Varidezeroz::Core
