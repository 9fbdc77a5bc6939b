#pragma once

namespace Engine {

// The poses an Animator plays. StandUp returns to Stand by itself when it has played.
enum class AnimatorState : unsigned char { Stand, Run, PushBack, StandUp, Dance, Disappointed };

}  // namespace Engine
