/*
 * Fills a type registry with the game's feedback classes: audio, camera, confetti, haptics, reward
 * bursts and transform shifters. Each class is registered under a string name, and the methods
 * that content may call are then added one by one through member pointers. Every name here is
 * spelled exactly like its C++ class or method. The code keeps no state of its own, so everything
 * it does ends up in the registry passed in.
 */
#include "game/feedback/GameFeedbackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/AudioMuteToggle.h"
#include "game/feedback/AudioPack.h"
#include "game/feedback/CameraImpulseController.h"
#include "game/feedback/CameraShakeBehaviour.h"
#include "game/feedback/CameraTarget.h"
#include "game/feedback/ConfettiBehaviour.h"
#include "game/feedback/ConfettiTriggerBehaviour.h"
#include "game/feedback/EffectsManager.h"
#include "game/feedback/HapticFeedbackBehaviour.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/RewardBurstBehaviour.h"
#include "game/feedback/RewardEntityComponents.h"
#include "game/feedback/RewardEntitySettings.h"
#include "game/feedback/RewardMachine.h"
#include "game/feedback/SoundEffect.h"
#include "game/feedback/TargetManager.h"
#include "game/feedback/TransformPRSShifter.h"
#include "game/feedback/TransformPositionShifter.h"
#include "game/feedback/TransformRotationShifter.h"
#include "game/feedback/TransformScaleShifter.h"
#include "game/feedback/TransformShifter.h"
#include "game/feedback/WinCameraBehaviour.h"

// A class with no RegisterMethod line, such as CameraTarget or RewardMachine, is registered as a
// type only. The strings are separate from the C++ identifiers: renaming a method in code leaves
// its registered name as it was until the string is edited too, and content that refers to the old
// name depends on that string.
void RegisterGameFeedbackTypes(Engine::TypeRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.RegisterMethod<&AudioManager::MuteMusic>("MuteMusic");
    registry.RegisterMethod<&AudioManager::UnMuteMusic>("UnMuteMusic");
    registry.RegisterMethod<&AudioManager::MuteSFX>("MuteSFX");
    registry.RegisterMethod<&AudioManager::UnMuteSFX>("UnMuteSFX");
    registry.RegisterMethod<&AudioManager::PlayOneShotMusic>("PlayOneShotMusic");
    registry.RegisterMethod<&AudioManager::PlayOneShotSFX>("PlayOneShotSFX");
    registry.Register<AudioMuteToggle>("AudioMuteToggle");
    registry.RegisterMethod<&AudioMuteToggle::Toggle>("Toggle");
    registry.RegisterMethod<&AudioMuteToggle::Refresh>("Refresh");
    registry.Register<AudioPack>("AudioPack");
    registry.Register<CameraImpulseController>("CameraImpulseController");
    registry.Register<CameraShakeBehaviour>("CameraShakeBehaviour");
    registry.RegisterMethod<&CameraShakeBehaviour::Shake>("Shake");
    registry.Register<CameraTarget>("CameraTarget");
    registry.Register<ConfettiBehaviour>("ConfettiBehaviour");
    registry.Register<ConfettiTriggerBehaviour>("ConfettiTriggerBehaviour");
    registry.RegisterMethod<&ConfettiTriggerBehaviour::Play>("Play");
    registry.Register<EffectsManager>("EffectsManager");
    // Of this manager's methods only EndCelebration, which takes no arguments, is registered here.
    // Showing a burst needs a count and optional points, which RewardBurstBehaviour::Show supplies
    // from its own fields.
    registry.RegisterMethod<&EffectsManager::EndCelebration>("EndCelebration");
    registry.Register<HapticFeedbackBehaviour>("HapticFeedbackBehaviour");
    // Several classes register a method called Play. The member pointer tells them apart, so the
    // string needs to be distinct only within its class.
    registry.RegisterMethod<&HapticFeedbackBehaviour::Play>("Play");
    registry.Register<HapticManager>("HapticManager");
    registry.RegisterMethod<&HapticManager::Mute>("Mute");
    registry.RegisterMethod<&HapticManager::UnMute>("UnMute");
    registry.RegisterMethod<&HapticManager::ToggleMute>("ToggleMute");
    // Vibrate takes a HapticKind and is not registered. These argument-free wrappers each fix one
    // kind, so a binding picks the kind by picking the method.
    registry.RegisterMethod<&HapticManager::TriggerSelection>("TriggerSelection");
    registry.RegisterMethod<&HapticManager::TriggerSuccess>("TriggerSuccess");
    registry.RegisterMethod<&HapticManager::TriggerWarning>("TriggerWarning");
    registry.RegisterMethod<&HapticManager::TriggerFailure>("TriggerFailure");
    registry.RegisterMethod<&HapticManager::TriggerLightImpact>("TriggerLightImpact");
    registry.RegisterMethod<&HapticManager::TriggerMediumImpact>("TriggerMediumImpact");
    registry.RegisterMethod<&HapticManager::TriggerHeavyImpact>("TriggerHeavyImpact");
    // Unlike the kinds above, TriggerVibrate and TriggerDefault ignore the mute switch, so content
    // bound to them still vibrates while the manager is muted.
    registry.RegisterMethod<&HapticManager::TriggerVibrate>("TriggerVibrate");
    registry.RegisterMethod<&HapticManager::TriggerDefault>("TriggerDefault");
    registry.RegisterMethod<&HapticManager::Cancel>("Cancel");
    registry.Register<RewardBurstBehaviour>("RewardBurstBehaviour");
    registry.RegisterMethod<&RewardBurstBehaviour::Show>("Show");
    registry.Register<RewardEntityComponents>("RewardEntityComponents");
    // A data asset rather than a component, yet it registers through the same call.
    registry.Register<RewardEntitySettings>("RewardEntitySettings");
    registry.Register<RewardMachine>("RewardMachine");
    registry.Register<SoundEffect>("SoundEffect");
    registry.RegisterMethod<&SoundEffect::Play>("Play");
    registry.Register<TargetManager>("TargetManager");
    registry.Register<TransformPRSShifter>("TransformPRSShifter");
    registry.Register<TransformPositionShifter>("TransformPositionShifter");
    registry.Register<TransformRotationShifter>("TransformRotationShifter");
    registry.Register<TransformScaleShifter>("TransformScaleShifter");
    registry.Register<TransformShifter>("TransformShifter");
    registry.Register<WinCameraBehaviour>("WinCameraBehaviour");
    registry.RegisterMethod<&WinCameraBehaviour::FrameTheWin>("FrameTheWin");
    // Shift belongs to TransformShifter although WinCameraBehaviour was registered last: the owner
    // comes from the member pointer, not from the preceding Register line.
    registry.RegisterMethod<&TransformShifter::Shift>("Shift");
}
