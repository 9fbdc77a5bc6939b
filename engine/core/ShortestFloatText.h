#pragma once

#include <string>

namespace Engine {

// The shortest decimal that reads back as the same float, fixed or with an exponent
// whichever is shorter ("1", "0.1", "1e+20"), as std::to_chars writes it; "NaN", "Infinity"
// and "-Infinity" for the rest.
std::string ShortestFloatText(float value);

// The same text found with printf and strtof, for standard libraries without a floating-point
// std::to_chars (the browser's); ShortestFloatText uses it there.
std::string ShortestFloatTextByPrintf(float value);

}  // namespace Engine
