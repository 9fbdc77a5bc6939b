#pragma once

#include <cstddef>

// A hash of four floats that agrees with their equality: 0 and -0 hash alike, and so does every NaN.
class FloatHash {
public:
    static std::size_t Of(float a, float b, float c, float d);
};
