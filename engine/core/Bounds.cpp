/*
 * Formats a box as centre and half-size text, which the stream printer reuses.
 */
#include "engine/core/Bounds.h"

#include <ostream>

namespace Engine {

std::string Bounds::ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }

void PrintTo(const Bounds& b, std::ostream* os) { *os << b.ToString(); }

}  // namespace Engine
