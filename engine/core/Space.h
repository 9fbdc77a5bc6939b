#pragma once

namespace Engine {

// Axes a rotation or translation is expressed in.
enum class Space { World, Self };

}  // namespace Engine
