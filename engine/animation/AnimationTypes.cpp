/*
 * Gives the type registry the names by which content refers to three animation components and to
 * the trigger and state methods it may call. These names are plain strings, so renaming a C++
 * method leaves them unchanged.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/animation/RagdollController.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Engine::Animator>("Animator");
    registry.RegisterMethod<&Engine::Animator::SetTrigger>("SetTrigger");
    registry.RegisterMethod<&Engine::Animator::ResetTrigger>("ResetTrigger");
    registry.Register<Engine::FullBodyIK>("FullBodyIK");
    registry.Register<Engine::RagdollController>("RagdollController");
    registry.RegisterMethod<&Engine::RagdollController::SetState>("SetState");
}

}  // namespace Engine
