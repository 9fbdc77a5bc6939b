#pragma once

namespace Engine {

// Which clock a tween counts: game time follows the world's time scale (0 pauses it),
// real time does not.
enum class TweenClock { Game, Real };

}  // namespace Engine
