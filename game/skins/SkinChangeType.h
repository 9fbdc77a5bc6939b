#pragma once

#include <cstdint>

// Which skin changes a setter module follows: the active skin (switching at once) or the
// blended skins (changing gradually).
enum class SkinChangeType : std::int32_t { Normal = 0, Lerp = 1 };
