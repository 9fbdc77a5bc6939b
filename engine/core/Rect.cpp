/*
 * Formats a rectangle as text with two decimals per field, bounded by a fixed buffer, and prints
 * that same text to a stream.
 */
#include "engine/core/Rect.h"

#include <cstdio>
#include <ostream>

namespace Engine {

std::string Rect::ToString() const {
    char text[192];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
    return text;
}

void PrintTo(const Rect& r, std::ostream* os) { *os << r.ToString(); }

}  // namespace Engine
