/*
 * Defines how a range's two ends are visited as fields, and instantiates the template for its
 * value types.
 */
#include "game/core/Range.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Varidezeroz::Assistance {

template <class TValue>
void Range<TValue>::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Min", Min);
    visitor.Field("Max", Max);
}

// The body of Reflect is visible only in this source, so a range over another value type needs its
// own line here to link.
template class Range<float>;
template class Range<int>;
template class Range<Engine::Vector2>;
template class Range<Engine::Vector3>;

}  // namespace Varidezeroz::Assistance
